#pragma once

#include "scene/gl.h"

namespace lumbrix::sample {

/// How many textures, buffers, display lists, programs, frame and render buffers exist.
inline int CountGlObjects()
{
    // The GL cannot list its objects, but it hands out small names.
    constexpr GLuint HighestName = 20000;
    int count = 0;
    for (GLuint name = 1; name <= HighestName; ++name)
        count += glIsTexture(name) + glIsBufferARB(name) + glIsList(name) + glIsProgramARB(name) +
                 glIsFramebufferEXT(name) + glIsRenderbufferEXT(name);
    return count;
}

} // namespace lumbrix::sample
