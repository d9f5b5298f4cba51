#pragma once

#include "platform/text.h"

#include <array>

class wxRect;
class wxSize;

namespace lumbrix {

class ModelViewer;

struct CanvasSize {
    const char* aspect;
    const char* help;
    int width;
    int height;
};

/// A row's command is `ids::FirstCanvasSize` plus its index.
inline constexpr std::array<CanvasSize, 13> CanvasSizes{{
    {"1:1", Translatable("Square (1:1)"), 120, 120},
    {"1:1", Translatable("Square (1:1)"), 512, 512},
    {"1:1", Translatable("Square (1:1)"), 1024, 1024},
    {"4:3", Translatable("Fullscreen (4:3)"), 640, 480},
    {"4:3", Translatable("Fullscreen (4:3)"), 800, 600},
    {"4:3", Translatable("Fullscreen (4:3)"), 1024, 768},
    {"4:3", Translatable("Fullscreen (4:3)"), 1152, 864},
    {"4:3", Translatable("Fullscreen (4:3)"), 1600, 1200},
    {"16:9", Translatable("Widescreen (16:9)"), 864, 480},
    {"16:9", Translatable("Widescreen (16:9)"), 1280, 720},
    {"16:9", Translatable("Widescreen (16:9)"), 1920, 1080},
    {"5:3", Translatable("Misc (5:3)"), 1280, 768},
    {"8:5", Translatable("Misc (8:5)"), 1920, 1200},
}};

/// Gives the canvas that size, or as much of it as `screen` holds beside the panes, while the panes
/// keep theirs. The frame stays within `screen`.
void SetCanvasSize(ModelViewer& frame, const wxSize& size, const wxRect& screen);

} // namespace lumbrix
