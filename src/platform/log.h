#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

namespace lumbrix {

using LogSink = std::function<void(std::string_view line)>;

/// Sends every later line to `sink` and returns the sink it replaces. Without one, lines are
/// dropped. The sink is called on the thread that logs, which may be any.
LogSink SetLogSink(LogSink sink);

void LogLine(std::string_view line);

template <class... Args>
void Log(fmt::format_string<Args...> format, Args&&... args)
{
    LogLine(fmt::format(format, std::forward<Args>(args)...));
}

} // namespace lumbrix
