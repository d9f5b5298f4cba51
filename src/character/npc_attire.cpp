// How an NPC is dressed. Unlike a player character it may have its whole skin in one baked texture,
// makes do with the first skin colour, and wears displays instead of items; it has no scalp layers,
// no choice of eye glow, no tabard design and no special cases for its race.

#include "character/dresser.h"
#include "character/missing_record.h"
#include "data/tables/item_tables.h"

namespace lumbrix {
namespace {

constexpr MissingRecordLog LogMissing{"CharControl::RefreshNPCModel"};

/// The style whose hair texture serves those that have none.
constexpr int DefaultHairStyle = 1;

std::optional<DBCFile::Record> FindAnySkin(const Dresser& dresser)
{
    if (const auto skin = dresser.findSkin(dresser.cd.skinColor))
        return skin;
    LogMissing("DBC", "Attempting to use character base colour.");
    return dresser.findSkin(0);
}

bool AddBaseLayers(Dresser& dresser, DBCFile::Record skin, const std::string& bakedTexture)
{
    if (bakedTexture.empty()) {
        dresser.addSkin(skin);
        return dresser.addUnderwear() && dresser.addFace() && dresser.addFacialHair();
    }
    dresser.attire.body.addLayer(bakedTexture, CharRegion::Base, SkinLayer);
    dresser.attire.listedNames[TextureType::Body] = bakedTexture;
    return true;
}

bool AddHairTexture(Dresser& dresser)
{
    auto hair = dresser.findHair(dresser.cd.hairStyle);
    if (!hair)
        return false;
    if (const std::string_view file = hair->getString(CharSectionsDB::Texture); !file.empty()) {
        dresser.attire.textures[TextureType::Hair] = file;
        return true;
    }
    hair = dresser.findHair(DefaultHairStyle);
    if (hair)
        dresser.attire.setListedTexture(TextureType::Hair,
                                        hair->getString(CharSectionsDB::Texture));
    return hair.has_value();
}

void AddDisplays(Dresser& dresser)
{
    WornItems worn;
    for (const CharSlot slot : AllSlots) {
        if (const int id = dresser.cd.equipment[slot]; id != 0)
            worn[slot] = WornItem{.display = itemdisplaydb.findByID(id)};
    }
    if (LacksDisplay(worn, CharSlot::Chest))
        LogMissing("Exception robe");
    if (LacksDisplay(worn, CharSlot::Legs))
        LogMissing("Exception");
    if (worn[CharSlot::Chest] && LacksDisplay(worn, CharSlot::Gloves))
        LogMissing("Exception");
    dresser.addEquipment(worn, nullptr);
}

} // namespace

std::optional<Attire> NpcAttire(const CharDetails& details, const std::string& bakedTexture)
{
    Dresser dresser(details);
    const auto skin = FindAnySkin(dresser);
    if (!skin) {
        LogMissing("Exception");
        return std::nullopt;
    }

    if (AddBaseLayers(dresser, *skin, bakedTexture))
        dresser.addFur(*skin);
    else
        LogMissing("Exception base layer");
    if (!AddHairTexture(dresser))
        LogMissing("Assertion hair");
    if (!dresser.chooseFacialGeosets() || !dresser.shave())
        LogMissing("Assertion facial hair");
    dresser.chooseHairGeosets();

    AddDisplays(dresser);
    return dresser.attire;
}

} // namespace lumbrix
