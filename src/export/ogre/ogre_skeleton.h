#pragma once

#include "platform/files.h"

namespace lumbrix {

class Model;

/// Throws `FileError`.
void WriteOgreSkeleton(const Model& model, const fs::path& path);

} // namespace lumbrix
