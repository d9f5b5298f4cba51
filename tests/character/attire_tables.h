#pragma once

// Four races and an item for every dressing rule. Each texture is named for the record that gives
// it, and none but the female worgen's has a file.

#include "sample/game.h"

namespace lumbrix::test::tailor {

inline constexpr int Human = 1, Tusked = 2, Goblin = 9;
/// From an item's id to that of its display.
inline constexpr int DisplayOffset = 100;

enum Item {
    Hat = 1,
    Shoes,
    Sash,
    Vest,
    Trousers,
    Mail,
    Cuffs,
    Gauntlets,
    Cloak,
    Colours,
    Robe,
    SkirtedMail,
    ShortRobe,
    Kilt,
    Mitts,
    Nightshirt,
    SkirtedHat
};

void AddTables(sample::Game& game);

} // namespace lumbrix::test::tailor
