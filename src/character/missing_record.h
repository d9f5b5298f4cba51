#pragma once

#include <string_view>

namespace lumbrix {

/// Logs the records that one operation looks for in vain, each with the place that asked.
struct MissingRecordLog {
    void operator()(std::string_view label, std::string_view remark = {},
                    const char* file = __builtin_FILE(), int line = __builtin_LINE()) const;

    std::string_view operation;
};

} // namespace lumbrix
