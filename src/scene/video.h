#pragma once

#include "platform/gl_context.h"
#include "scene/gl_capabilities.h"

#include <string>
#include <vector>

namespace lumbrix {

/// The GL context of the 3D view, its display mode and its capabilities.
///
/// The canvas creates its window with the format from `FormatForNewWindow` and hands it to
/// `SetHandle`. If that raises `recreateWindow`, the window is destroyed and both steps are taken
/// once more.
class VideoSettings : public GlCapabilities {
public:
    /// The plain format at first, the chosen one once `recreateWindow` is raised; 0 when the
    /// display has none.
    int FormatForNewWindow(const GlDisplay& display) const;

    /// Creates the context, reads the capabilities, lists the display modes and applies `curMode`.
    void SetHandle(GlWindow newWindow);

    /// In place of `SetHandle`, for programs without a window: an off-screen context of that size,
    /// with its capabilities read and the state of `InitGL`.
    bool StartWindowless(int width, int height);

    /// Creates a context of the plain format.
    bool CreateContext();

    /// Creates a context of the format for `curMode`, or raises `recreateWindow`.
    void SetMode();

    /// Makes `curMode` the mode that the driver offers for `wanted`, and sets `curModeIndex`.
    bool GetCompatibleWinMode(DisplayMode wanted);

    void EnumDisplayModes();
    bool InitGlew();

    /// Sets the default render state of the current context.
    void InitGL() const;

    /// Sets the viewport and a perspective of `fov`, and resets the model-view matrix.
    void Resize(int width, int height) const;

    void SwapBuffers();
    bool SetCurrent();

    /// Deletes the context. Call it before the window goes.
    void Release();

    /// Null while there is none.
    GlContext* context() const { return glContext.get(); }

    bool glewInitialised = false;
    /// Whether the canvas may draw.
    bool render = false;
    bool hasHardware = false;
    bool recreateWindow = false;

    /// The canvas's size.
    int xRes = 0;
    int yRes = 0;
    /// The vertical field of view, in degrees.
    float fov = 45.0f;

    /// The id of the format that was chosen last.
    int pixelFormat = 0;
    std::vector<DisplayMode> displayModes;
    DisplayMode curMode;
    int curModeIndex = 0;

    std::string vendor;
    std::string version;
    std::string renderer;

    bool useMasking = false;
    bool useEnvMapping = true;
    // Only the settings window looks at these four.
    bool useCompression = false;
    bool useVBO = false;
    bool usePBO = false;
    bool useFBO = true;

private:
    bool hasSurface() const { return window.display && window.id && window.id() != 0; }
    bool OpenContext();

    GlWindow window;
    std::unique_ptr<GlContext> glContext;
};

inline VideoSettings videoSettings;

} // namespace lumbrix
