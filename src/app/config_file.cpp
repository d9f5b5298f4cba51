/*
 * Carries settings between the program's variables and the file at `configPath`, as text. `read`
 * and `write` walk a list of keys, and `std::visit` picks the `FromText` or `ToText` overload for
 * each variable's type. The file is parsed once, on construction, and `write` changes only the
 * entries in memory, so a `save` has to follow.
 */
#include "app/config_file.h"

#include "data/settings.h"
#include "platform/output_file.h"
#include "platform/text.h"
#include "view/wx_text.h"

#include <fmt/core.h>
#include <wx/sstream.h>

namespace lumbrix {
namespace {

constexpr char PathSeparator = ';';

void FromText(const std::string& text, bool& value)
{
    value = LeadingInt(text) != 0;
}

void FromText(const std::string& text, int& value)
{
    value = LeadingInt(text);
}

void FromText(const std::string& text, float& value)
{
    value = LeadingFloat(text);
}

// Takes both strings and single paths, as a path converts to a string here.
void FromText(const std::string& text, std::convertible_to<std::string> auto& value)
{
    value = text;
}

void FromText(const std::string& text, std::vector<fs::path>& paths)
{
    const std::vector<std::string_view> pieces = Split(text, PathSeparator);
    paths.assign(pieces.begin(), pieces.end());
    // `ToText` ends each path with the separator, so "a;b;" may split into "a", "b" and an empty
    // piece, which is dropped.
    while (!paths.empty() && paths.back().empty())
        paths.pop_back();
}

// Serves `bool` as well, by promotion: true becomes "1", which reads back as not zero.
std::string ToText(int value)
{
    return std::to_string(value);
}

std::string ToText(float value)
{
    // Finer steps are lost on the way: 0.126 is stored as "0.13".
    return fmt::format("{:.2f}", value);
}

std::string ToText(const std::string& text)
{
    return text;
}

std::string ToText(const std::vector<fs::path>& paths)
{
    std::string text;
    for (const fs::path& path : paths) {
        // It would read back as two paths. An empty list is rebuilt at the next start.
        if (path.native().find(PathSeparator) != std::string::npos)
            return {};
        text += path.native() + PathSeparator;
    }
    return text;
}

wxString ReadConfigText()
{
    const Bytes content = ReadFile(configPath).value_or(Bytes());
    return {AsText(content).data(), wxConvAuto(), content.size()};
}

} // namespace

// The temporary stream lives until the other constructor has finished parsing it.
ConfigFile::ConfigFile() : ConfigFile(wxStringInputStream(ReadConfigText())) {}

ConfigFile::ConfigFile(wxInputStream&& content) : wxFileConfig(content, wxConvUTF8)
{
    // A "$" in a path is a character like any other.
    SetExpandEnvVars(false);
}

void ConfigFile::read(std::span<const ConfigKey> keys) const
{
    for (const ConfigKey& key : keys) {
        if (wxString text; Read(key.name, &text))
            std::visit([&](auto* variable) { FromText(FromWx(text), *variable); }, key.variable);
    }
}

void ConfigFile::write(std::span<const ConfigKey> keys)
{
    for (const ConfigKey& key : keys)
        std::visit([&](auto* variable) { Write(key.name, ToWx(ToText(*variable))); }, key.variable);
}

void ConfigFile::save()
{
    wxStringOutputStream content;
    Save(content, wxConvUTF8);
    WriteFile(configPath, std::string_view(FromWx(content.GetString())));
}

} // namespace lumbrix
