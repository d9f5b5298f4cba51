#pragma once

#include "platform/bytes.h"

#include <cstdint>
#include <functional>
#include <string>

namespace lumbrix::reader {

/// Where and how an archive keeps one file, as its block entry says.
struct Entry {
    /// From the start of the archive's file.
    std::uint64_t position = 0;
    std::uint32_t storedSize = 0;
    std::uint32_t size = 0;
    /// `MPQ_FILE_…`
    std::uint32_t flags = 0;
    /// The key of an enciphered file, for its name and, with `MPQ_FILE_FIX_KEY`, its place.
    std::uint32_t key = 0;
};

/// Takes the bytes of a file as they are read, piece after piece, in order.
using Pieces = std::function<void(ByteView piece)>;

/// A reader holds about this much of a sectored file at a time, however large the file: what it
/// has read is handed on in pieces of whole sectors.
inline constexpr std::size_t PieceSize = std::size_t{256} << 10;

/// Reads the file of `entry` from the archive's file `descriptor` and hands its `entry.size` bytes
/// to `take`. Returns an empty phrase when every byte handed on is one of the file's own, and all
/// were handed on; else what is damaged, such as "sector 3 does not decompress", and the pieces
/// already handed on are no file's. Nothing outside the entry is read.
std::string ReadEntry(int descriptor, const Entry& entry, std::uint32_t sectorSize,
                      const Pieces& take);

/// A file's content, or why it cannot be used.
struct FileContent {
    Bytes bytes;
    /// Empty when the bytes are the file's own; else a phrase for the log, such as "sector 3 does
    /// not decompress".
    std::string damage;
};

/// The pieces of a reading of `size` bytes, which returns what is damaged, in one file.
FileContent Whole(std::size_t size, const std::function<std::string(const Pieces&)>& reading);

} // namespace lumbrix::reader
