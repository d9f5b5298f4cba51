#include "platform/log.h"

#include "platform/scope_exit.h"

#include <utility>

namespace lumbrix {
namespace {

LogSink& CurrentSink()
{
    // Never destroyed, because global objects may still log while the process ends.
    static auto* const sink = new LogSink;
    return *sink;
}

/// The lines that `HoldLog` keeps for this thread, if it runs there.
thread_local std::vector<std::string>* heldLines = nullptr;

} // namespace

LogSink SetLogSink(LogSink sink)
{
    return std::exchange(CurrentSink(), std::move(sink));
}

void LogLine(std::string_view line)
{
    if (heldLines != nullptr)
        heldLines->emplace_back(line);
    else if (CurrentSink())
        CurrentSink()(line);
}

std::vector<std::string> HoldLog(const std::function<void()>& work)
{
    std::vector<std::string> lines;
    const auto hold = Override(heldLines, &lines);
    work();
    return lines;
}

} // namespace lumbrix
