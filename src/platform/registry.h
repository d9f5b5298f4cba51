#pragma once

// The game is a Windows program. On Linux it is installed in a Wine prefix ($WINEPREFIX, else
// ~/.wine), which has the registry and the drives that its installer wrote to.

#include "platform/files.h"

#include <string>

namespace lumbrix {

/// The registry of the local machine, as it was when this object was made; empty without a prefix.
class Registry {
public:
    Registry();
    /// From the text of a prefix's system.reg.
    explicit Registry(std::string_view content) : text(content) {}

    /// A text value. Key and name ignore case.
    std::optional<std::string> read(std::string_view key, std::string_view name) const;

private:
    std::string text;
};

/// The file or folder that a path such as "C:\Games" leads to, when it exists.
std::optional<fs::path> FindWindowsPath(std::string_view path);

} // namespace lumbrix
