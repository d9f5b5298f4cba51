#pragma once

#include "platform/log.h"

#include <mutex>
#include <string>

namespace lumbrix::test {

/// Collects what is logged while it lives: `EXPECT_THAT(log.text, HasSubstr("..."))`. While other
/// threads may still log, read `textSoFar` instead.
class LogCapture {
public:
    LogCapture()
        : previous(SetLogSink([this](std::string_view line) {
              const std::lock_guard lock(mutex);
              text.append(line) += '\n';
          }))
    {
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { SetLogSink(std::move(previous)); }

    std::string textSoFar() const
    {
        const std::lock_guard lock(mutex);
        return text;
    }

    std::string text;

private:
    mutable std::mutex mutex;
    LogSink previous;
};

} // namespace lumbrix::test
