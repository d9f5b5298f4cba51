#pragma once

#include "platform/files.h"
#include "platform/log.h"

#include <cstdio>
#include <memory>

class wxLog;

namespace lumbrix {

/// While it lives, the program's log and that of wxWidgets go to a new file, line by line and with
/// the time; to the standard error stream if the file cannot be created.
class LogFile {
public:
    explicit LogFile(const fs::path& path);
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile();

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream;
    std::unique_ptr<wxLog> target;
    wxLog* previousTarget;
    LogSink previousSink;
};

} // namespace lumbrix
