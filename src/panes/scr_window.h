#pragma once

#include "platform/files.h"

#include <wx/frame.h>

namespace lumbrix {

/// The image view: a window of its own that shows one PNG file, and its size, until it is closed.
class ScrWindow : public wxFrame {
public:
    explicit ScrWindow(const fs::path& path);
};

/// Saves a texture of the archives as a PNG in `folder` and opens an image view on it. Throws
/// `FileError`.
void ViewTexture(const std::string& name, const fs::path& folder);

} // namespace lumbrix
