/*
 * Checks the text form of the lighting: a line of five flags, then a line of numbers for each of
 * four lights. One test writes a `Lighting` and parses the text back, so both directions must
 * agree on the order of the values. The others feed altered flags and damaged lines to the parser,
 * which has to refuse the whole file instead of returning part of it.
 */
#include "scene/lighting_file.h"

#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

const std::string PlainLight = "1 1 1 90 1 1 1 1 0 0 0 0.2 1 0 0 1 1 1 0 -1 0 2\n";

std::string FileWith(const std::string& flags, const std::string& lastLight = PlainLight)
{
    return flags + "\n" + PlainLight + PlainLight + PlainLight + lastLight;
}

TEST(LightingFileTest, EveryValueHasItsPlace)
{
    Lighting lighting{.lights = {}, .lightType = LightType::Ambient, .trueLighting = true};
    // The values differ from one another, so two that changed places would show. The fourth
    // component of positions and colours is not in the text and must come back as 1.
    lighting.lights[3] = {.enabled = true,
                          .type = LightKind::Spot,
                          .arc = 4,
                          .constantAttenuation = 5,
                          .linearAttenuation = 10,
                          .quadraticAttenuation = 1e-7f,
                          .pos = {11, 12, 13, 1},
                          .target = {19, 20, -21.5f, 1},
                          .diffuse = {0.6f, 0.7f, 0.8f, 1},
                          .ambience = {0.1f, 0.2f, 0.3f, 1},
                          .specular = {0.16f, 0.17f, 0.18f, 1}};
    const std::string text = FileWith(
        "0 1 0 1 0",
        "0.1 0.2 0.3 4 5 0.6 0.7 0.8 1 10 11 12 13 1e-07 0 0.16 0.17 0.18 19 20 -21.5 1\n");
    EXPECT_EQ(FormatLighting(lighting), text);

    // Parsing starts from other settings, so equality shows that the file's values replace the old
    // ones.
    Lighting before{.drawLightObjects = true};
    before.lights[3].setType(LightKind::Directional);
    EXPECT_EQ(ParseLighting(text, before), lighting);
}

TEST(LightingFileTest, TheFirstTypeFlagWinsAndNoneKeepsTheType)
{
    // The third flag stands for Dynamic and the fourth for Ambient. The carriage return stands for
    // a file with Windows line ends.
    for (const auto& [flags, type] : {std::pair{"0 0 1 1 1", LightType::Dynamic},
                                      {"0 0 0 1 1\r", LightType::Ambient},
                                      {"0 0 0 0 0", LightType::ModelOnly}}) {
        const auto read = ParseLighting(FileWith(flags), {.lightType = LightType::ModelOnly});
        EXPECT_EQ(read.value().lightType, type) << flags;
    }
}

TEST(LightingFileTest, AFileThatDoesNotReadInFullIsRefused)
{
    const std::string whole = FileWith("0 0 1 0 0");
    // The longest piece tried lacks the last digit and the newline. A text that lacks just the
    // newline is left out.
    for (std::size_t length = 0; length + 1 < whole.size(); ++length)
        EXPECT_FALSE(ParseLighting(whole.substr(0, length), {})) << length;

    // In turn: a decimal comma, a value that is not finite, an enabled flag other than 0 or 1, and
    // a light type past the last one, 2.
    for (const char* light : {"1 1 1 90 1 1 1 1 0 0 0 0,2 1 0 0 1 1 1 0 -1 0 2",
                              "1 1 1 nan 1 1 1 1 0 0 0 0.2 1 0 0 1 1 1 0 -1 0 2",
                              "1 1 1 90 1 1 1 1 2 0 0 0.2 1 0 0 1 1 1 0 -1 0 2",
                              "1 1 1 90 1 1 1 1 0 0 0 0.2 1 0 0 1 1 1 0 -1 0 3"})
        EXPECT_FALSE(ParseLighting(FileWith("0 0 1 0 0", light), {})) << light;
}

} // namespace
} // namespace lumbrix::test
