/*
 * Reads the frame-buffer configurations of an X display's default screen and picks those fit for a
 * window, the one with a given id, or those worth trying for a PBuffer. Each public function
 * fetches the list from GLX anew and wraps the handles in `Config`, which asks GLX for an
 * attribute whenever it is indexed. The id stored in a window format is its GLX_FBCONFIG_ID, so
 * `GlxConfigWithId` can turn a chosen format back into a handle.
 */
#include "platform/glx_config.h"

#include <algorithm>
#include <memory>

namespace lumbrix {
namespace {

/// With fewer depth bits, walls and ground flicker through each other at the far end of the view.
constexpr int SoundDepthBits = 24;
/// A desktop shows through such a window wherever the picture's alpha is 0, as its background's is.
constexpr int TranslucentVisualDepth = 32;
constexpr int CaptureChannelBits = 8;
constexpr int CaptureDepthBits = 16;

// The deleter is not run for a null pointer, so an empty answer from GLX needs no special case.
template <class T>
using XPointerTo = std::unique_ptr<T, decltype(&XFree)>;

struct Config {
    int operator[](int attribute) const
    {
        // GLX's error code is dropped, so an attribute that it refuses reads as 0.
        int value = 0;
        glXGetFBConfigAttrib(display, handle, attribute, &value);
        return value;
    }

    bool drawsRgbaTo(int drawableBit) const
    {
        return ((*this)[GLX_DRAWABLE_TYPE] & drawableBit) &&
               ((*this)[GLX_RENDER_TYPE] & GLX_RGBA_BIT);
    }

    Display* display;
    GLXFBConfig handle;
};

std::vector<Config> AllConfigs(Display* display)
{
    int count = 0;
    // XFree releases only the array. The configurations belong to the display, so the copied
    // handles outlive it.
    const XPointerTo<GLXFBConfig> handles(glXGetFBConfigs(display, DefaultScreen(display), &count),
                                          XFree);
    std::vector<Config> configs;
    for (int i = 0; handles && i < count; ++i)
        configs.push_back({display, handles.get()[i]});
    return configs;
}

int AccelerationOf(const Config& config)
{
    // Anything but the two caveats counts as full acceleration, including the 0 of a failed query.
    switch (config[GLX_CONFIG_CAVEAT]) {
    case GLX_SLOW_CONFIG:
        return NoAcceleration;
    case GLX_NON_CONFORMANT_CONFIG:
        return GenericAcceleration;
    default:
        return FullAcceleration;
    }
}

DisplayMode ModeOf(const Config& config)
{
    return {.colourBits = config[GLX_RED_SIZE] + config[GLX_GREEN_SIZE] + config[GLX_BLUE_SIZE],
            .alphaBits = config[GLX_ALPHA_SIZE],
            .zBuffer = config[GLX_DEPTH_SIZE],
            .accumBits = config[GLX_ACCUM_RED_SIZE] + config[GLX_ACCUM_GREEN_SIZE] +
                         config[GLX_ACCUM_BLUE_SIZE] + config[GLX_ACCUM_ALPHA_SIZE],
            .stencilBits = config[GLX_STENCIL_SIZE],
            .aaSamples = config[GLX_SAMPLES],
            .hwAcc = AccelerationOf(config),
            .sampleBuffer = config[GLX_SAMPLE_BUFFERS] != 0,
            .doubleBuffer = config[GLX_DOUBLEBUFFER] != 0};
}

bool SuitsWindow(const Config& config)
{
    if (!config.drawsRgbaTo(GLX_WINDOW_BIT) || config[GLX_DEPTH_SIZE] == 0)
        return false;
    // A configuration may have no X visual at all, and then no window can be made for it.
    const XPointerTo<XVisualInfo> visual(glXGetVisualFromFBConfig(config.display, config.handle),
                                         XFree);
    return visual && visual->depth != TranslucentVisualDepth;
}

/// Drivers refuse a PBuffer whose visual or buffering is unlike the window's.
bool SuitsCapture(const Config& config, const Config& window)
{
    // The depth must be at least the window's and never below 16: a window of 24 bits asks for 24,
    // one of 8 bits for 16.
    return config.drawsRgbaTo(GLX_PBUFFER_BIT) && config[GLX_RED_SIZE] == CaptureChannelBits &&
           config[GLX_ALPHA_SIZE] == CaptureChannelBits &&
           config[GLX_DEPTH_SIZE] >= std::max(CaptureDepthBits, window[GLX_DEPTH_SIZE]) &&
           config[GLX_SAMPLES] == 0 && config[GLX_DOUBLEBUFFER] == window[GLX_DOUBLEBUFFER] &&
           SuitsWindow(config);
}

} // namespace

std::vector<PixelFormat> GlxWindowFormats(Display* display)
{
    std::vector<PixelFormat> formats;
    for (const Config& config : AllConfigs(display))
        if (SuitsWindow(config))
            formats.push_back({config[GLX_FBCONFIG_ID], ModeOf(config)});

    const auto shallow = [](const PixelFormat& format) {
        return format.mode.zBuffer < SoundDepthBits;
    };
    // Shallow formats go only if a deeper one remains: of depths 16, 24 and 32 the first is
    // dropped, but a list of nothing but 16 is kept whole. An empty list counts as all shallow and
    // stays empty.
    if (!std::ranges::all_of(formats, shallow))
        std::erase_if(formats, shallow);
    return formats;
}

GLXFBConfig GlxConfigWithId(Display* display, int id)
{
    for (const Config& config : AllConfigs(display))
        if (config[GLX_FBCONFIG_ID] == id)
            return config.handle;
    return nullptr;
}

// Gives two candidates at most. They may be the same configuration twice, when the window's own is
// the first to suit a capture.
std::vector<GLXFBConfig> GlxPBufferConfigs(Display* display, GLXFBConfig windowConfig)
{
    const Config window{display, windowConfig};
    const std::vector<Config> configs = AllConfigs(display);
    std::vector<GLXFBConfig> candidates;

    // The window's own is the surest, but may lack the alpha that a capture needs.
    const auto withAlpha = std::ranges::find_if(
        configs, [&](const Config& config) { return SuitsCapture(config, window); });
    if (withAlpha != configs.end())
        candidates.push_back(withAlpha->handle);
    if (window.drawsRgbaTo(GLX_PBUFFER_BIT))
        candidates.push_back(windowConfig);
    return candidates;
}

} // namespace lumbrix
