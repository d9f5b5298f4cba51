/*
 * Writes a character as text and reads it back with one `NumberReader`, which starts right behind
 * the model's name. The numbers carry no labels, so both directions must keep the same order.
 */
#include "character/character_file.h"

#include "character/details_text.h"
#include "platform/text.h"

#include <fmt/core.h>

namespace lumbrix {
namespace {

EyeGlow ReadEyeGlow(NumberReader& numbers)
{
    int number = 0;
    // Without the check for the line's end, a text that lacks the glow would have its first item
    // id read as one.
    if (numbers.atLineEnd() || !numbers.read(number))
        return EyeGlow::Default;
    const auto glow = static_cast<EyeGlow>(number);
    return glow == EyeGlow::None || glow == EyeGlow::DeathKnight ? glow : EyeGlow::Default;
}

} // namespace

std::string CharacterText(std::string_view modelName, const CharDetails& details,
                          const TabardDetails& tabard)
{
    return fmt::format("{}\n{} {}\n{}\n", modelName, FeaturesText(details),
                       static_cast<int>(details.eyeGlow), EquipmentText(details, tabard));
}

std::string_view CharacterModelName(std::string_view text)
{
    for (const std::string_view line : SplitLines(text)) {
        if (!Trim(line).empty())
            return Trim(line);
    }
    // An empty view at the end of the text, not a default one, because `ReadCharacterText` takes
    // its `end()` as the place to read on from.
    return text.substr(text.size());
}

void ReadCharacterText(std::string_view text, CharDetails& details, TabardDetails& tabard)
{
    NumberReader numbers({CharacterModelName(text).end(), text.end()});
    numbers.read(details.race);
    numbers.read(details.gender);
    ReadFeatures(numbers, details);
    details.eyeGlow = ReadEyeGlow(numbers);
    // The slots are read before the question about the guild tabard, which is put to the details
    // just filled.
    for (const CharSlot slot : AllSlots)
        numbers.read(details.equipment[slot]);
    if (details.wearsGuildTabard())
        ReadTabard(numbers, tabard);
}

} // namespace lumbrix
