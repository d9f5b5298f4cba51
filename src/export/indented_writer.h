#pragma once

#include "export/text_file.h"
#include "platform/scope_exit.h"

namespace lumbrix {

/// A text file whose lines begin with a tab for each level of nesting.
class IndentedWriter {
public:
    void incLevel() { indent += '\t'; }
    void decLevel() { indent.pop_back(); }

    /// Begins a line, which `out` continues.
    template <class... Args>
    void begin(fmt::format_string<Args...> format, Args&&... args)
    {
        out.write("{}", indent);
        out.write(format, std::forward<Args>(args)...);
    }

    template <class... Args>
    void line(fmt::format_string<Args...> format, Args&&... args)
    {
        begin(format, std::forward<Args>(args)...);
        out.line();
    }

    /// Writes a line and goes a level deeper. When the result dies, it comes back and writes the
    /// line `closing`.
    template <class... Args>
    [[nodiscard]] auto block(const char* closing, fmt::format_string<Args...> format,
                             Args&&... args)
    {
        line(format, std::forward<Args>(args)...);
        incLevel();
        return ScopeExit([this, closing] {
            decLevel();
            line("{}", closing);
        });
    }

    TextFile out;

private:
    std::string indent;
};

} // namespace lumbrix
