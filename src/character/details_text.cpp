/*
 * Writes features, slots and the tabard design as plain numbers and reads them back. The readers
 * share a `NumberReader`, whose position moves on with each number, so they must be called in the
 * order in which the lines were written.
 */
#include "character/details_text.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace lumbrix {
namespace {

std::string_view Skip(std::string_view text, std::string_view characters)
{
    // When nothing but the given characters is left, the search returns `npos`, and `min` turns
    // that into an empty rest instead of an exception.
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

void ReadAll(NumberReader& numbers, std::initializer_list<int*> values)
{
    for (int* value : values)
        numbers.read(*value);
}

} // namespace

bool NumberReader::read(int& value)
{
    rest = Skip(rest, " \t\n\v\f\r");
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    const bool found = error == std::errc();
    // A failure drops the whole rest, so that later reads fail too and no number lands in the
    // wrong field. From "12 x 5" only the 12 is read.
    rest.remove_prefix(found ? end - rest.data() : rest.size());
    return found;
}

bool NumberReader::atLineEnd() const
{
    // The line feed is not among the skipped characters, since it is what marks the end of the
    // line.
    const std::string_view next = Skip(rest, " \t\r");
    return next.empty() || next.front() == '\n';
}

std::string ReadTextFile(const fs::path& file)
{
    const std::optional<Bytes> bytes = ReadFile(file);
    if (!bytes)
        throw std::runtime_error(fmt::format("Could not read \"{}\".", file.string()));
    return std::string(AsText(*bytes));
}

std::string FeaturesText(const CharDetails& details)
{
    return fmt::format("{} {}\n{} {} {} {} {} {}", details.race, details.gender, details.skinColor,
                       details.faceType, details.hairColor, details.hairStyle, details.facialHair,
                       details.facialColor);
}

std::string EquipmentText(const CharDetails& details, const TabardDetails& tabard)
{
    std::string text;
    for (const int id : details.equipment)
        text += fmt::format("{}\n", id);
    if (details.wearsGuildTabard()) {
        text += fmt::format("{} {} {} {} {}\n", tabard.background, tabard.border,
                            tabard.borderColor, tabard.icon, tabard.iconColor);
    }
    return text;
}

void ReadFeatures(NumberReader& numbers, CharDetails& details)
{
    // The same order as in `FeaturesText`, with the hair color before the style.
    ReadAll(numbers, {&details.skinColor, &details.faceType, &details.hairColor, &details.hairStyle,
                      &details.facialHair, &details.facialColor});
}

void ReadTabard(NumberReader& numbers, TabardDetails& tabard)
{
    ReadAll(numbers, {&tabard.background, &tabard.border, &tabard.borderColor, &tabard.icon,
                      &tabard.iconColor});
}

} // namespace lumbrix
