#pragma once

// What a character's race and gender are, and what follows from them.

#include "character/char_details.h"

namespace lumbrix {

inline constexpr int FemaleWorgenHairStyles = 21;

bool IsFemaleWorgen(const CharDetails& details);

/// Before the latest content goblins are NPCs only, and have their faces painted on the skin.
bool IsNpcOnlyRace(int race);

/// Whether the race's hooves or claws fit no boots.
bool GoesBarefoot(int race);

/// From a name such as "Character\<race>\<gender>\Model.m2". Both are 0 for an unknown race.
void TakeRaceAndGender(CharDetails& details, std::string_view modelName);

/// Sets the counts to what the tables offer for the race and gender, each to at least 1.
void CountVariants(CharDetails& details);

} // namespace lumbrix
