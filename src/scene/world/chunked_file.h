#pragma once

// World objects and map tiles are runs of chunks: a four-letter identifier stored backwards, a
// 32-bit size and the data.

#include "platform/byte_reader.h"

#include <algorithm>
#include <optional>
#include <string>

namespace lumbrix {

struct ChunkHeader {
    char reversedId[4];
    std::uint32_t size;

    /// The identifier as it is spoken, such as "MOHD", with '?' for what is not printable.
    std::string id() const;
};
static_assert(sizeof(ChunkHeader) == 8);

struct FileChunk {
    std::string id;
    /// As the file states it.
    std::uint32_t size = 0;
    /// Where the data begins in the file.
    std::size_t offset = 0;
    /// Shorter than `size` when the file ends first.
    ByteView data;

    std::size_t end() const { return offset + size; }

    /// As many whole records as the data holds, `most` at most.
    template <FileRecord T>
    std::vector<T> records(std::size_t most = SIZE_MAX) const
    {
        return ByteReader(data).arrayAt<T>(0, std::min(most, data.size() / sizeof(T)));
    }
};

/// The chunk that begins at `offset`; nothing when the file has no room for one there. Its `end`
/// lies beyond `offset`, so a walk from one chunk to the next always ends.
std::optional<FileChunk> ChunkAt(ByteView file, std::size_t offset);

/// The bytes from `offset` on, `most` at most; none when the offset lies outside.
ByteView BytesFrom(ByteView bytes, std::size_t offset, std::size_t most = SIZE_MAX);

/// A record whose fields are 0 where the bytes end early.
template <FileRecord T>
T PaddedRecordAt(ByteView bytes, std::size_t offset)
{
    std::uint8_t padded[sizeof(T)] = {};
    std::ranges::copy(BytesFrom(bytes, offset, sizeof(T)), padded);
    return ByteReader(padded).at<T>(0);
}

/// The zero-terminated name at `offset` of a name chunk; empty when the offset lies outside.
std::string NameAt(ByteView names, std::size_t offset);

} // namespace lumbrix
