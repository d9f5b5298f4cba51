#pragma once

#include "data/archive_reader/file_checksums.h"

#include <optional>
#include <string_view>

namespace lumbrix::reader {

/// What precedes the sectors of a patch in its entry: its own length, flags, the size of the
/// patch's data and their MD5.
struct PatchInfo {
    std::uint32_t length;
    std::uint32_t flags;
    std::uint32_t dataSize;
    Md5 md5;
};
inline constexpr std::size_t PatchInfoSize = 28;

/// What the data of a patch say of the file before and after it.
struct PatchHeader {
    std::uint32_t sizeBefore = 0;
    std::uint32_t sizeAfter = 0;
    Md5 md5After{};
};

/// Reads the header of a patch's data: "PTCH" with the sizes of the data once unpacked and of the
/// file before and after, "MD5_" with the file's MD5s before and after, "XFRM" with the size of
/// what follows and the kind of patch: BSD0, a difference to the file before (packed when shorter
/// than unpacked), or COPY, which keeps it. An empty phrase when it holds and its difference
/// unpacks to no more than twice `bound`; else what does not.
std::string_view ReadPatchHeader(ByteView data, std::size_t bound, PatchHeader& header);

} // namespace lumbrix::reader
