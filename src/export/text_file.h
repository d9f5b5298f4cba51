#pragma once

#include "platform/files.h"

#include <fmt/format.h>

namespace lumbrix {

/// Collects the text of an exported file, whose lines end in CR LF.
class TextFile {
public:
    /// Adds to the line that is open.
    template <class... Args>
    void write(fmt::format_string<Args...> format, Args&&... args)
    {
        fmt::format_to(fmt::appender(text), format, std::forward<Args>(args)...);
    }

    /// Adds to the line that is open, and ends it.
    template <class... Args>
    void line(fmt::format_string<Args...> format, Args&&... args)
    {
        write(format, std::forward<Args>(args)...);
        line();
    }

    void line() { text.append(std::string_view("\r\n")); }

    /// Adds each line of a text that has plain line feeds.
    void lines(std::string_view block);

    /// Throws `FileError`.
    void save(const fs::path& path) const;

private:
    fmt::memory_buffer text;
};

/// Fit for an element's text and for an attribute in either kind of quotes.
std::string EscapeXml(std::string_view text);

} // namespace lumbrix
