#pragma once

class wxWindow;

namespace lumbrix {

/// The child window on which the context of `videoSettings` draws, for as long as this lives. A
/// window's pixel format is fixed, so another format takes another child while the parent stays.
class GlSurface {
public:
    GlSurface() = default;
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;
    ~GlSurface();

    /// Makes the window and the context. On a display without OpenGL the window is a plain one.
    void create(wxWindow& parent);

    wxWindow& window() const { return *child; }

private:
    /// Belongs to its parent.
    wxWindow* child = nullptr;
};

} // namespace lumbrix
