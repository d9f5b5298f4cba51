#pragma once

// What the client tables say that an item or a creature looks like.

#include "data/user_skins.h"

#include <optional>

namespace lumbrix {

/// The archive name of an item display's model; nothing when the table or the archives lack it.
std::optional<std::string> FindItemModel(int displayId);

struct CreatureDisplay {
    std::string modelName;
    /// Of a plain creature, when its first texture is named.
    std::optional<TextureGroup> skin;
    /// Of a dressed character: its id in `creatureextradb`, else 0, and its whole body's texture.
    int extraId = 0;
    std::string bakedTexture;
};

/// Nothing when one of the tables lacks a record that it takes.
std::optional<CreatureDisplay> FindCreatureDisplay(int displayId);

} // namespace lumbrix
