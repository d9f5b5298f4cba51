#pragma once

#include "platform/byte_writer.h"

#include <string>

namespace lumbrix::sample {

/// Writes the files of world objects and tiles, which are runs of chunks.
class ChunkWriter : public ByteWriter {
public:
    /// The start of a chunk whose data is written next.
    void begin(std::string_view id, std::size_t dataSize)
    {
        writeText(std::string(id.rbegin(), id.rend()));
        write(static_cast<std::uint32_t>(dataSize));
    }

    /// A chunk of the elements of a vector, array or span.
    template <class Array>
    void chunk(std::string_view id, const Array& records)
    {
        begin(id, std::size(records) * sizeof(*std::data(records)));
        writeArray(records);
    }

    template <FileRecord T>
    void chunkOfOne(std::string_view id, const T& record)
    {
        begin(id, sizeof record);
        write(record);
    }

    /// Where the next byte will lie, as the files state offsets.
    std::uint32_t offset() const { return static_cast<std::uint32_t>(size()); }
};

} // namespace lumbrix::sample
