#pragma once

// Character files (.chr): a line with the model's archive name, then the lines of an equipment
// file with the eye glow after the features.

#include "character/char_details.h"

#include <string_view>

namespace lumbrix {

std::string CharacterText(std::string_view modelName, const CharDetails& details,
                          const TabardDetails& tabard);

/// Empty for a text that holds nothing.
std::string_view CharacterModelName(std::string_view text);

/// Takes any text. What it lacks stays as it was, but for the eye glow, which is then the default.
void ReadCharacterText(std::string_view text, CharDetails& details, TabardDetails& tabard);

} // namespace lumbrix
