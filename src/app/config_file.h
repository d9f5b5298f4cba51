#pragma once

#include "platform/files.h"

#include <wx/fileconf.h>

#include <string>
#include <variant>

namespace lumbrix {

/// A key of Config.ini, such as "/Locale/LanguageID", and the variable that it is kept in.
struct ConfigKey {
    const char* name;
    std::variant<bool*, int*, float*, std::string*, fs::path*, std::vector<fs::path>*> variable;
};

/// The file at `configPath` as it is now; empty when it cannot be read. Only `save` changes it.
class ConfigFile : public wxFileConfig {
public:
    ConfigFile();

    /// A variable whose key is missing keeps its value.
    void read(std::span<const ConfigKey> keys) const;
    void write(std::span<const ConfigKey> keys);

    /// Throws `FileError`.
    void save();

private:
    explicit ConfigFile(wxInputStream&& content);
};

} // namespace lumbrix
