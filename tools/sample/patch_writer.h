#pragma once

#include "platform/files.h"
#include "sample/archive_edit.h"
#include "sample/archive_writer.h"

#include <cstdint>
#include <map>
#include <string>

namespace lumbrix::sample {

/// The data of a patch that keeps `file` as it is.
Bytes CopyPatch(ByteView file);

/// The data of a patch that turns `before` into `after`: a difference to the bytes that both
/// have, then the rest of `after`.
Bytes DifferencePatch(ByteView before, ByteView after);

/// A patch in an update: its data, and the size of the file that it makes.
struct Patch {
    Bytes data;
    std::uint32_t sizeAfter;
};

/// What precedes the data of a patch in its entry: the info's length, a flag that it has an MD5,
/// the data's size and MD5.
Bytes PatchInfo(ByteView data);

/// The stored bytes of a patch's entry: its info, then the sectors of its data as StormLib would
/// write them, each compressed with zlib.
Bytes PatchEntry(ByteView data);

/// Gives the entry of a file that holds `PatchEntry` as it is the flags of a compressed patch, and
/// the size of the file that the patch makes.
void MakePatchEntry(BlockEntry& entry, std::uint32_t sizeAfter);

/// Writes an update whose files are patches, by their names with the prefix that they are found
/// under, such as "base\Model.m2". Throws `FileError`.
void WriteUpdate(const fs::path& path, const std::map<std::string, Patch>& patches);

} // namespace lumbrix::sample
