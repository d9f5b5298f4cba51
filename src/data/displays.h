#pragma once

// What the client tables say that an item or a creature looks like.

#include "data/user_skins.h"

#include <optional>

namespace lumbrix {

/// The archive name of an item display's model; nothing when the table or the archives lack it.
std::optional<std::string> FindItemModel(int displayId);

/// The archive name of a race's model; nothing for an unknown race. Any gender but `Male` is
/// female.
std::optional<std::string> FindCharacterModel(int raceId, int gender);

struct CreatureDisplay {
    std::string modelName;
    /// Of a plain creature, when its first texture is named.
    std::optional<TextureGroup> skin;
    /// Of a dressed character: its id in `creatureextradb`, else 0.
    int extraId = 0;
};

/// Nothing when one of the tables lacks a record that it takes.
std::optional<CreatureDisplay> FindCreatureDisplay(int displayId);

} // namespace lumbrix
