#include "platform/video/libav_imports.h"

#include <dlfcn.h>
#include <fmt/core.h>

#include <stdexcept>

namespace lumbrix::libav {
namespace {

/// The release whose headers we were built with. It is never closed.
void* Open(const char* library, int majorVersion)
{
    void* const handle = dlopen(fmt::format("{}.so.{}", library, majorVersion).c_str(), RTLD_NOW);
    if (!handle)
        throw std::runtime_error(dlerror());
    return handle;
}

} // namespace

void* FindFunction(const char* name)
{
    // A library also finds the functions of those that it uses: libavcodec and libavutil.
    static void* const libraries[] = {Open("libavformat", LIBAVFORMAT_VERSION_MAJOR),
                                      Open("libswscale", LIBSWSCALE_VERSION_MAJOR)};
    for (void* library : libraries) {
        if (void* const function = dlsym(library, name))
            return function;
    }
    throw std::runtime_error(dlerror());
}

} // namespace lumbrix::libav
