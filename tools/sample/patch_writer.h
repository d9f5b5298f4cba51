#pragma once

#include "platform/files.h"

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

/// Writes an update whose files are patches, by their names with the prefix that they are found
/// under, such as "base\Model.m2". Throws `FileError`.
void WriteUpdate(const fs::path& path, const std::map<std::string, Patch>& patches);

} // namespace lumbrix::sample
