#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace lumbrix {

/// How long a server has for its whole answer, once its name is resolved.
inline std::chrono::milliseconds httpPatience = std::chrono::seconds(10);

using HttpHeaders = std::map<std::string, std::string>;

/// The first `maxSize` bytes of what a server answers to a GET of "http://host[:port]/path".
/// Nothing when the address is of another form, or the answer is not "200 OK", or is broken off,
/// or comes too late.
std::optional<std::string> HttpGet(const std::string& address, std::size_t maxSize,
                                   const HttpHeaders& headers = {});

} // namespace lumbrix
