#pragma once

#include "platform/bytes.h"

#include <cstdint>
#include <span>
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

/// Reads the file of `entry` from the archive's file `descriptor` into `content`, of `entry.size`
/// bytes. Returns an empty phrase when every byte of `content` is one of the file's own; else what
/// is damaged, such as "sector 3 does not decompress". Nothing outside the entry is read.
std::string ReadEntry(int descriptor, const Entry& entry, std::uint32_t sectorSize,
                      std::span<std::uint8_t> content);

} // namespace lumbrix::reader
