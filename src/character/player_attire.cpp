// How a player character is dressed.

#include "character/dresser.h"
#include "character/missing_record.h"
#include "character/races.h"
#include "data/item_list.h"
#include "data/mpq.h"
#include "data/tables/item_tables.h"

#include <fmt/core.h>

namespace lumbrix {
namespace {

// The name stands in each message that the steps below log.
constexpr MissingRecordLog LogMissing{"CharControl::RefreshModel"};

/// The style whose hair texture serves those that have none.
constexpr int DefaultHairStyle = 0;

// Each step is tried even if one before it failed, so one missing record costs only its own
// feature. For an NPC the first failure ends the base layers.
void AddFeatures(Dresser& dresser)
{
    if (!dresser.addUnderwear())
        LogMissing("DBC underwear");
    if (!dresser.addFace())
        LogMissing("DBC face");
    if (!dresser.chooseFacialGeosets())
        LogMissing("DBC facial feature geosets");
    if (!dresser.addFacialHair())
        LogMissing("DBC facial feature");
}

void AddHair(Dresser& dresser)
{
    // Comes before the lookup, so the geosets are chosen even when the hair has no record.
    const bool baldStyle = dresser.chooseHairGeosets();
    auto hair = dresser.findHair(dresser.cd.hairStyle);
    if (!hair) {
        LogMissing("DBC hair");
        return;
    }
    // The whole record is replaced, so the scalp layers too come from the default style. If that
    // has no record either, the style's own is kept.
    if (hair->getString(CharSectionsDB::Texture).empty())
        hair = dresser.findHair(DefaultHairStyle).value_or(*hair);
    dresser.attire.setListedTexture(TextureType::Hair, hair->getString(CharSectionsDB::Texture));
    if (!baldStyle)
        dresser.addScalp(*hair);
}

/// Empty when there is no such file.
std::string WorgenFile(const std::string& name)
{
    const std::string file = "Character\\Worgen\\" + name;
    // A file of size 0 counts as missing too.
    return MPQFile::getFileSize(file) > 0 ? file : "";
}

/// The tables lack most of her, so her files go over what they give.
void AddFemaleWorgen(Attire& attire, const CharDetails& cd)
{
    // Her model names these two textures itself instead of leaving them to be replaced.
    constexpr std::size_t HairIndex = 2;
    constexpr std::size_t FurIndex = 4;

    // Variant and skin colour are padded to two digits: "FaceUpper" with face 3 and colour 1 gives
    // "Female\WorgenFemaleFaceUpper03_01.blp" in the Worgen folder.
    const auto file = [&](std::string_view part, int variant, std::string_view suffix = "") {
        return WorgenFile(fmt::format("Female\\WorgenFemale{}{:02}_{:02}{}.blp", part, variant,
                                      cd.skinColor, suffix));
    };
    attire.body.addLayer(file("Skin", 0), CharRegion::Base, SkinLayer);
    if (cd.showUnderwear) {
        attire.body.addLayer(file("NakedPelvisSkin", 0), CharRegion::LegUpper, UnderwearLayer);
        attire.body.addLayer(file("NakedTorsoSkin", 0), CharRegion::TorsoUpper, UnderwearLayer);
    }
    attire.body.addLayer(file("FaceUpper", cd.faceType), CharRegion::FaceUpper, FaceLayer);
    attire.body.addLayer(file("FaceLower", cd.faceType), CharRegion::FaceLower, FaceLayer);

    // Without the file, the fur that the tables gave stays.
    if (const std::string fur = file("Skin", 0, "_Extra"); !fur.empty()) {
        attire.setListedTexture(TextureType::Fur, fur);
        attire.ownTextures[FurIndex] = fur;
    }
    // Hair goes by hair colour alone, not by style: colour 5 gives "Hair00_05.blp". Both places
    // get the name, since her model also lists this texture itself.
    if (const auto hair = WorgenFile(fmt::format("Hair00_{:02}.blp", cd.hairColor)); !hair.empty())
        attire.textures[TextureType::Hair] = attire.ownTextures[HairIndex] = hair;
    // Style 0 is geoset 1, style 1 is geoset 2. Every style's geoset is set, so the choice made in
    // `AddHair` is overwritten, and hidden hair turns them all off.
    for (int style = 0; style < FemaleWorgenHairStyles; ++style)
        attire.hairGeosets[style + 1] = style == cd.hairStyle && cd.showHair;
}

void AddItems(Dresser& dresser, const TabardDetails& tabard)
{
    WornItems worn;
    for (const CharSlot slot : AllSlots) {
        if (const int id = dresser.cd.equipment[slot]; id != 0) {
            const ItemRecord& item = items.getByID(id);
            // The slot counts as occupied even when the display is not found. `LacksDisplay`
            // relies on this to tell a missing record from an empty slot.
            worn[slot] = WornItem{itemdisplaydb.findByID(item.model), InventoryType{item.type}};
        }
    }
    if (LacksDisplay(worn, CharSlot::Chest))
        LogMissing("Assertion robe");
    if (LacksDisplay(worn, CharSlot::Legs))
        LogMissing("Assertion kilt");
    // Gloves matter here only along with the chest, as their cuffs then decide whether they go
    // under or over the sleeves.
    if (worn[CharSlot::Chest] && LacksDisplay(worn, CharSlot::Gloves))
        LogMissing("Assertion robe/gloves");
    dresser.addEquipment(worn, dresser.cd.wearsGuildTabard() ? &tabard : nullptr);
}

} // namespace

Attire PlayerAttire(const CharDetails& details, const TabardDetails& tabard)
{
    Dresser dresser(details);
    // A missing skin is logged but does not stop the dressing, so a result is returned in any
    // case.
    if (const auto skin = dresser.findSkin(details.skinColor)) {
        dresser.addSkin(*skin);
        dresser.addFur(*skin);
    } else {
        LogMissing("Assertion base character");
    }

    if (!IsNpcOnlyRace(details.race))
        AddFeatures(dresser);
    else if (details.gender == Male)
        dresser.attire.textures[TextureType::CreatureSkin1] = "Creature\\Goblin\\Goblin.blp";

    AddHair(dresser);
    // Must follow the features and the hair, since it lays her files over theirs and replaces the
    // hair geosets.
    if (IsFemaleWorgen(details))
        AddFemaleWorgen(dresser.attire, details);
    if (!dresser.shave())
        LogMissing("Assertion FacialHair");

    // Items come last because they overrule geosets chosen for the bare body, such as those that a
    // robe hides.
    AddItems(dresser, tabard);
    dresser.attire.eyeGlow = details.eyeGlow;
    return dresser.attire;
}

} // namespace lumbrix
