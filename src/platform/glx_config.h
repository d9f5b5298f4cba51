#pragma once

// GLX's frame-buffer configurations. Only the GLX sources include this: X11's macros collide with
// ordinary names.

#include "platform/pixel_format.h"

#include <GL/glx.h>

#include <vector>

namespace lumbrix {

/// The formats worth giving to a window, in the driver's order.
std::vector<PixelFormat> GlxWindowFormats(Display* display);

/// Null for an unknown id.
GLXFBConfig GlxConfigWithId(Display* display, int id);

/// The configurations to try for a PBuffer beside a window of `windowConfig`, the best first.
std::vector<GLXFBConfig> GlxPBufferConfigs(Display* display, GLXFBConfig windowConfig);

} // namespace lumbrix
