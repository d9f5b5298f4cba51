#pragma once

#include <functional>
#include <string_view>

namespace lumbrix {

/// What the GL offers. Every user of an extension tests its flag first.
struct GlCapabilities {
    bool supportFragProg = false;
    bool supportVertexProg = false;
    bool supportGLSL = false;
    bool supportCompression = false;
    bool supportMultiTex = false;
    bool supportDrawRangeElements = false;
    bool supportPointSprites = false;
    bool supportShaders = false;
    bool supportAntiAlias = false;
    bool supportVBO = false;
    /// PBuffers, not pixel buffer objects.
    bool supportPBO = false;
    bool supportFBO = false;
    bool supportNPOT = false;
    bool supportGL20 = false;
    /// Whether the pixel formats can be listed and chosen from.
    bool supportWGLPixelFormat = false;
    bool supportRectangle = false;
};

/// Says whether the GL has every extension of a list that is separated by blanks.
using ExtensionTest = std::function<bool(const char* names)>;

/// All flags but the three that the window system decides: PBuffers, anti-aliasing and pixel
/// formats.
GlCapabilities DetectCapabilities(std::string_view glVersion, const ExtensionTest& supported);

void LogCapabilities(const GlCapabilities& capabilities);

} // namespace lumbrix
