#pragma once

#include "platform/files.h"

namespace lumbrix {

class Model;

/// Describes the structure of a model, for people who study the format. The text is shaped like XML
/// but escapes nothing. Throws `std::runtime_error` when the model's files cannot be read again,
/// and `FileError`.
void ExportModelInfo(const Model& model, const fs::path& path);

} // namespace lumbrix
