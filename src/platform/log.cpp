#include "platform/log.h"

#include <utility>

namespace lumbrix {
namespace {

LogSink& CurrentSink()
{
    // Never destroyed, because global objects may still log while the process ends.
    static auto* const sink = new LogSink;
    return *sink;
}

} // namespace

LogSink SetLogSink(LogSink sink)
{
    return std::exchange(CurrentSink(), std::move(sink));
}

void LogLine(std::string_view line)
{
    if (CurrentSink())
        CurrentSink()(line);
}

} // namespace lumbrix
