#pragma once

#include "platform/byte_writer.h"
#include "platform/output_file.h"

namespace lumbrix {

/// A binary file too large to build in memory, with 32-bit offsets. What is written to `pending`
/// goes to the disk at each `flushIfFull`. Every failure throws `FileError`.
class StreamedFile {
public:
    explicit StreamedFile(const fs::path& path) : target(path), file(path) {}

    /// Of all that was written.
    std::uint32_t size() const { return static_cast<std::uint32_t>(flushed + pending.size()); }

    /// Replaces what was written at `offset`. It does no I/O, so a destructor may call it.
    template <FileRecord T>
    void patch(std::size_t offset, const T& value)
    {
        if (offset >= flushed)
            pending.patch(offset - flushed, value);
        else
            latePatches.emplace_back(offset, ByteWriter()).second.write(value);
    }

    /// Call it between records, so that no patch is split.
    void flushIfFull();
    void commit();

    ByteWriter pending;

private:
    void flush();

    fs::path target;
    OutputFile file;
    std::size_t flushed = 0;
    std::vector<std::pair<std::size_t, ByteWriter>> latePatches;
};

} // namespace lumbrix
