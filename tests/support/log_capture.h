#pragma once

#include "platform/log.h"

#include <string>

namespace lumbrix::test {

/// Collects what is logged while it lives: `EXPECT_THAT(log.text, HasSubstr("..."))`.
class LogCapture {
public:
    LogCapture()
        : previous(SetLogSink([this](std::string_view line) { text.append(line) += '\n'; }))
    {
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { SetLogSink(std::move(previous)); }

    std::string text;

private:
    LogSink previous;
};

} // namespace lumbrix::test
