#pragma once

// The lines that equipment files and character files have in common.

#include "character/char_details.h"

#include <string_view>

namespace lumbrix {

/// Reads decimal numbers that any white space separates. The first word that is none ends the text.
class NumberReader {
public:
    explicit NumberReader(std::string_view text) : rest(text) {}

    /// False, with `value` as it was, at the end.
    bool read(int& value);

    /// Whether only blanks are left of the current line.
    bool atLineEnd() const;

private:
    std::string_view rest;
};

/// Throws `std::runtime_error`, in words for the user.
std::string ReadTextFile(const fs::path& file);

/// The line of race and gender, and the six features without the end of their line.
std::string FeaturesText(const CharDetails& details);

/// A line for each slot, and one for the design when the guild tabard is worn.
std::string EquipmentText(const CharDetails& details, const TabardDetails& tabard);

// What the text lacks stays as it was.

/// The six features, which follow race and gender.
void ReadFeatures(NumberReader& numbers, CharDetails& details);
void ReadTabard(NumberReader& numbers, TabardDetails& tabard);

} // namespace lumbrix
