// Preloaded by a test of the program, in place of a driver whose start never returns.

#include <EGL/egl.h>
#include <unistd.h>

extern "C" EGLBoolean eglInitialize(EGLDisplay /*display*/, EGLint* /*major*/, EGLint* /*minor*/)
{
    for (;;)
        pause();
}
