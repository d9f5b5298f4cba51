#pragma once

// Which skins fit a model: from the client tables, the user's own list and the texture files that
// lie beside the model.

#include "data/dbcfile.h"
#include "data/user_skins.h"

namespace lumbrix {

struct SkinChoices {
    std::set<TextureGroup> skins;
    /// How many skins, from the first on, a new model may start with.
    std::size_t startCount = 0;

    /// The index of one of those, at random. There must be one.
    int pickStart() const;
};

/// None unless the name begins with "Creature" or "Item".
SkinChoices FindSkins(std::string_view modelName);

/// The skin that a record of `creaturedisplaydb` names.
TextureGroup CreatureDisplaySkin(DBCFile::Record display);

/// The archive name of a skin's texture, which lies beside the model.
std::string MakeSkinTexture(std::string_view modelName, std::string_view skinName);

} // namespace lumbrix
