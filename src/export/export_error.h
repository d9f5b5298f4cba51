#pragma once

#include <stdexcept>
#include <string>

namespace lumbrix {

/// An export that ends with a message box of its own. `caption` and `text` are not translated yet.
class ExportError : public std::runtime_error {
public:
    ExportError(const char* boxCaption, const char* boxText, const std::string& reason = {})
        : std::runtime_error(reason), caption(boxCaption), text(boxText)
    {
    }

    const char* caption;
    const char* text;
};

} // namespace lumbrix
