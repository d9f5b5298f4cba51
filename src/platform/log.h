#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumbrix {

using LogSink = std::function<void(std::string_view line)>;

/// Sends every later line to `sink` and returns the sink it replaces. Without one, lines are
/// dropped.
LogSink SetLogSink(LogSink sink);

void LogLine(std::string_view line);

/// Runs `work` and returns the lines that it logged on the calling thread, which are not written.
/// For work done ahead on a thread of its own: its lines belong where its result is taken.
std::vector<std::string> HoldLog(const std::function<void()>& work);

template <class... Args>
void Log(fmt::format_string<Args...> format, Args&&... args)
{
    LogLine(fmt::format(format, std::forward<Args>(args)...));
}

} // namespace lumbrix
