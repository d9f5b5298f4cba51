#pragma once

// What the choice dialogs offer.

#include "character/slots.h"

#include <string>
#include <vector>

namespace lumbrix {

struct Choice {
    std::string name;
    /// The id of what the entry stands for.
    int number = 0;
    /// An index into `ChoiceList::categories`.
    int category = 0;
};

struct Category {
    std::string name;
    /// How many hands its weapons take; 0 for anything else.
    int hands = 0;
};

struct ChoiceList {
    std::vector<Choice> choices;
    /// Empty for a list that is not divided into categories.
    std::vector<Category> categories;
    /// The first entry stands for "none", and no filter hides it.
    bool keepFirst = false;
};

/// The classes that have a start outfit, numbered by that outfit.
ChoiceList ClassChoices(int race, int gender);

/// The sets that have a listed item, by name; "none" has the number -1.
ChoiceList ItemSetChoices();

/// By creature type.
ChoiceList NpcChoices();

// Both by item subclass.

ChoiceList SlotItemChoices(CharSlot slot);
/// The items that can be shown without a character.
ChoiceList ViewableItemChoices();

/// The enchantments that can be seen, numbered by their item visual; "None" has the number 0.
ChoiceList EnchantChoices();

/// Every creature model in the archives.
struct MountList {
    enum Kind { KnownRidable, Other };

    /// Searches the archives, and reads the known ridable models from "ridable.csv".
    MountList();

    /// Each entry is numbered by its place, and has a `Kind` as its category.
    ChoiceList list;
    /// The archive name of each entry; empty for the first, "none".
    std::vector<std::string> files;
};

} // namespace lumbrix
