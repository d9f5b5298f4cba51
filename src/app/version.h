#pragma once

#include <climits>
#include <string>

namespace lumbrix {

inline constexpr const char* ProgramName = "Lumbrix";
inline constexpr const char* Version = "v0.7.0.1 r506";
inline constexpr const char* ReleaseName = "Lantern";

/// What the program was built for, such as "Linux 64-bit".
inline std::string PlatformName()
{
    return "Linux " + std::to_string(sizeof(void*) * CHAR_BIT) + "-bit";
}

/// The project's web host, as "name" or "name:port"; empty while there is none. It is the build
/// setting LUMBRIX_WEB_HOST.
extern std::string webHost;

} // namespace lumbrix
