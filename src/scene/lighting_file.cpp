/*
 * Writes the lighting settings as blank-separated numbers and reads them back. Both directions run
 * through the same Transfer functions, with a Writer or a Reader as the file, so the order of the
 * values is stated once. Reading works on a copy of the current settings and gives that copy back
 * only if no value failed.
 */
#include "scene/lighting_file.h"

#include "platform/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

namespace lumbrix {
namespace {

/// The first line: the check marks of the lighting menu.
struct MenuFlags {
    bool lightObjects = false;
    bool trueLighting = false;
    bool dynamic = false;
    bool ambient = false;
    bool modelOnly = false;
};

// The order of the values in the file, for the reader and the writer alike.

void Transfer(auto& file, MenuFlags& f)
{
    // Adding, removing or reordering a value here changes the format, and existing files would
    // then be misread.
    file.line(f.lightObjects, f.trueLighting, f.dynamic, f.ambient, f.modelOnly);
}

void Transfer(auto& file, LightDetails& l)
{
    // The four vectors give three numbers each and the other members one, which makes 22 per
    // light.
    file.line(l.ambience, l.arc, l.constantAttenuation, l.diffuse, l.enabled, l.linearAttenuation,
              l.pos, l.quadraticAttenuation, l.relative, l.specular, l.target, l.type);
}

class Writer {
public:
    void line(const auto&... values)
    {
        (write(values), ...);
        // Each write ends in a blank, and the last one becomes the line end. This needs at least
        // one value per line.
        text.back() = '\n';
    }

    std::string text;

private:
    // Six significant digits are kept, so 0.1234567 comes back as 0.123457.
    void write(float value) { text += fmt::format("{:g} ", value); }
    void write(bool value) { text += value ? "1 " : "0 "; }
    void write(LightKind kind) { text += fmt::format("{} ", static_cast<int>(kind)); }
    // The fourth component is not stored; after reading, a light keeps the w it had unless its
    // kind changes.
    void write(Vector4 v) { text += fmt::format("{:g} {:g} {:g} ", v.x, v.y, v.z); }
};

/// Takes any white space between the values.
class Reader {
public:
    explicit Reader(std::string_view text) : rest(text) {}

    void line(auto&... values) { (read(values), ...); }

    // Once false it stays false. Reading goes on regardless, so callers need to check it only
    // once, at the end.
    bool ok = true;

private:
    template <class Number>
    Number next()
    {
        rest = Trim(rest);
        const std::string_view word = rest.substr(0, rest.find_first_of(" \t\r\n"));
        rest.remove_prefix(word.size());

        Number number{};
        const char* end = word.data() + word.size();
        const auto [stop, error] = std::from_chars(word.data(), end, number);
        // The whole word must be a number: "1.5x" stops early and fails, as does the empty word at
        // the end of the text. The finite test rejects "nan" and "inf", which from_chars accepts
        // for floats.
        ok = ok && error == std::errc() && stop == end && std::isfinite(number);
        return number;
    }

    unsigned nextUpTo(unsigned highest)
    {
        // Reading as unsigned makes "-1" fail instead of turning into a large number.
        const auto number = next<unsigned>();
        ok = ok && number <= highest;
        return number;
    }

    void read(float& value) { value = next<float>(); }
    void read(bool& value) { value = nextUpTo(1) != 0; }
    void read(LightKind& kind)
    {
        // The bound keeps the cast within the enumerators: 2 is the highest number accepted.
        kind = static_cast<LightKind>(nextUpTo(static_cast<unsigned>(LightKind::Directional)));
    }
    void read(Vector4& v) { line(v.x, v.y, v.z); }

    std::string_view rest;
};

void ReadLight(Reader& reader, LightDetails& light)
{
    // Must be taken before Transfer overwrites it. If a positional light becomes directional,
    // setType changes w from 1 to 0.
    const LightKind before = light.type;
    Transfer(reader, light);
    // The file does not say whether the position is a direction; a new kind does.
    if (light.type != before)
        light.setType(light.type);

    // GL refuses anything else.
    light.arc = std::clamp(light.arc, 0.0f, LightDetails::WidestArc);
    for (float* attenuation :
         {&light.constantAttenuation, &light.linearAttenuation, &light.quadraticAttenuation})
        *attenuation = std::max(*attenuation, 0.0f);
}

} // namespace

std::string FormatLighting(const Lighting& lighting)
{
    MenuFlags flags{.lightObjects = lighting.drawLightObjects,
                    .trueLighting = lighting.trueLighting,
                    .dynamic = lighting.lightType == LightType::Dynamic,
                    .ambient = lighting.lightType == LightType::Ambient,
                    .modelOnly = lighting.lightType == LightType::ModelOnly};
    Writer writer;
    Transfer(writer, flags);
    // A copy, because Transfer takes a light it may change and the settings are const here.
    for (LightDetails light : lighting.lights)
        Transfer(writer, light);
    return writer.text;
}

std::optional<Lighting> ParseLighting(std::string_view text, const Lighting& current)
{
    Lighting lighting = current;
    MenuFlags flags;
    Reader reader(text);
    Transfer(reader, flags);
    for (LightDetails& light : lighting.lights)
        ReadLight(reader, light);
    if (!reader.ok)
        return std::nullopt;

    lighting.drawLightObjects = flags.lightObjects;
    lighting.trueLighting = flags.trueLighting;
    // If several flags are set, the first in this order wins; if none is, the light type of the
    // current settings stays.
    if (flags.dynamic)
        lighting.lightType = LightType::Dynamic;
    else if (flags.ambient)
        lighting.lightType = LightType::Ambient;
    else if (flags.modelOnly)
        lighting.lightType = LightType::ModelOnly;
    return lighting;
}

} // namespace lumbrix
