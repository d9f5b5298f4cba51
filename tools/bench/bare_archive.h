#pragma once

// StormLib called in this process, with no reader between: the yardstick of what reading through
// the archive reader costs.

#include "platform/files.h"

#include <StormLib.h>

#include <memory>
#include <string>

namespace lumbrix::bench {

using BareArchive = std::unique_ptr<void, bool (*)(HANDLE)>;

/// The archive as StormLib opens it with these flags; throws when it does not open.
BareArchive OpenBare(const fs::path& path, DWORD flags = MPQ_OPEN_READ_ONLY);

/// Reads a file of the archive whole into room of its size, as the reader does, and returns that
/// size; throws when it cannot be read.
std::size_t ReadBare(HANDLE archive, const std::string& name);

} // namespace lumbrix::bench
