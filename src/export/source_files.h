#pragma once

#include "data/mpq.h"

namespace lumbrix {

class Model;

/// A model's file and that of its view, read again for what a `Model` does not keep.
struct SourceFiles {
    /// Throws `std::runtime_error` when either is gone or shorter than its header.
    explicit SourceFiles(const Model& shown);

    MPQFile model, view;
};

} // namespace lumbrix
