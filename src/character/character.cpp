// Taking a model, showing the details on it, and riding.

#include "character/character.h"

#include "character/attire.h"
#include "character/item_models.h"
#include "character/missing_record.h"
#include "character/races.h"
#include "data/item_list.h"
#include "data/npc_list.h"
#include "data/random.h"
#include "data/settings.h"
#include "data/tables.h"
#include "platform/log.h"
#include "scene/model/model.h"
#include "scene/scene.h"

namespace lumbrix {
namespace {

using Extra = CreatureDisplayInfoExtraDB;

// The columns hold display ids, not item ids. Dressing an NPC and copying its outfit both walk
// this list, so neither fills a slot that has no entry here.
constexpr auto OutfitColumns = std::to_array<std::pair<CharSlot, TableColumn>>({
    {CharSlot::Head, Extra::Head},
    {CharSlot::Shoulder, Extra::Shoulder},
    {CharSlot::Shirt, Extra::Shirt},
    {CharSlot::Chest, Extra::Chest},
    {CharSlot::Belt, Extra::Belt},
    {CharSlot::Legs, Extra::Legs},
    {CharSlot::Boots, Extra::Boots},
    {CharSlot::Bracers, Extra::Bracers},
    {CharSlot::Gloves, Extra::Gloves},
    {CharSlot::Tabard, Extra::Tabard},
    {CharSlot::Cape, Extra::Cape},
});

constexpr std::size_t RidingAnimID = 91;

// A feature without variants gets 0, where the modulo alone would divide by zero.
int RandomBelow(int count)
{
    return count > 0 ? Random() % count : 0;
}

void SetFist(Model& model, CharSlot slot, bool closed)
{
    if (slot == CharSlot::RightHand)
        model.closeRHand = closed;
    if (slot == CharSlot::LeftHand)
        model.closeLHand = closed;
}

// The id goes through `animLookup`, which gives the model's own index for it. When the lookup is
// too short or holds a negative number, the model has no such animation and its current one is
// left running.
void SitInSaddle(Model& rider)
{
    if (!rider.animPlayer || RidingAnimID >= rider.animLookup.size() ||
        rider.animLookup[RidingAnimID] < 0)
        return;
    rider.animPlayer->stop();
    rider.animPlayer->setAnim(rider.animLookup[RidingAnimID], 0);
}

/// One mount is modelled far larger than it is meant to be, so its rider grows to match.
float RiderScale(std::string_view mountName)
{
    constexpr float OnOversizedMount = 2.25f;
    return StartsWithNoCase(mountName, "creature\\Kodobeast") ? OnOversizedMount : 1;
}

} // namespace

// Only the address is compared, so the drop of another node leaves the figure alone. The handler
// captures `this`, so the object must keep its address while it is subscribed.
Character::Character(Scene& shownIn)
    : scene(shownIn), onNodeDropped(scene.nodeDropped.subscribe([this](const Attachment& dropped) {
          if (&dropped == node)
              node = nullptr;
      }))
{
}

Model* Character::model() const
{
    return node ? node->model() : nullptr;
}

// Decides what `cd.equipment` holds: display ids for an NPC, item ids otherwise. Code that reads
// or writes a slot must ask this first, or go through `slotValueFor` and `itemIn`.
bool Character::isNpc() const
{
    return node && model()->modelType == ModelType::Npc;
}

Character::Skins Character::UpdateModel(Attachment& loaded)
{
    Take(loaded, ModelType::Character);
    StartAfresh();
    cd.showFeet = GoesBarefoot(cd.race);
    // Worked out before the flag is cleared, so that the caller still learns of the fallback. The
    // variants are counted only once the flag is settled.
    const bool noNpcSkins =
        cd.useNPC && chardb.getColorsFor(cd.race, cd.gender, SectionType::Skin) == 0;
    if (noNpcSkins)
        cd.useNPC = false;
    CountVariants(cd);

    td.randomize();
    // The random picks are bounded by the counts that `CountVariants` has just set, so this cannot
    // move above it.
    if (randomLooks)
        RandomizeFeatures();
    RefreshModel();
    return noNpcSkins ? Skins::NoNpcSkins : Skins::Found;
}

void Character::UpdateNPCModel(Attachment& loaded, int extraId)
{
    Take(loaded, ModelType::Npc);
    const auto extra = creatureextradb.findByID(extraId);
    if (!extra) {
        MissingRecordLog{"CharControl::UpdateNPCModel"}(
            "Exception", fmt::format("Unable to load NPC #{}", extraId));
        return;
    }

    StartAfresh();
    cd.skinColor = extra->getInt(Extra::SkinColor);
    cd.faceType = extra->getInt(Extra::Face);
    cd.hairStyle = extra->getInt(Extra::HairStyle);
    cd.hairColor = cd.facialColor = extra->getInt(Extra::HairColor);
    cd.facialHair = extra->getInt(Extra::FacialHair);
    // With all counts at 0, `RandomizeFeatures` turns each feature of an NPC to 0.
    cd.skinColorCount = cd.faceTypeCount = cd.hairColorCount = 0;
    cd.hairStyleCount = cd.facialHairCount = cd.facialColorCount = 0;
    for (const auto& [slot, column] : OutfitColumns)
        cd.equipment[slot] = extra->getInt(column);
    if (const std::string_view baked = extra->getString(Extra::BakedTexture); !baked.empty())
        npcTexName = fmt::format("Textures\\Bakednpctextures\\{}", baked);

    RefreshModel();
    RefreshEquipment();
}

void Character::UpdateCreature(Attachment& loaded)
{
    Take(loaded, ModelType::Plain);
    // The slots may still hold an NPC's display ids, which would be taken for item ids on this
    // model.
    cd.equipment = {};
}

// Comes first in each of the three updates, since `model`, `isNpc` and the refreshes work on the
// node and the type set here. Clearing the texture name keeps one NPC's baked skin from the next
// figure.
void Character::Take(Attachment& loaded, ModelType type)
{
    node = &loaded;
    model()->modelType = type;
    model()->isChar = type != ModelType::Plain;
    npcTexName.clear();
}

void Character::StartAfresh()
{
    Model& figure = *model();
    cd.reset();
    TakeRaceAndGender(cd, figure.name);
    // Shows the geosets with id 0 and hides the rest, so that `RefreshModel` dresses the figure
    // from a known state.
    for (std::size_t i = 0; i < figure.geosets.size(); ++i)
        figure.showGeosets[i] = figure.geosets[i].id == 0;
}

void Character::RefreshModel()
{
    if (!node || model()->modelType == ModelType::Plain)
        return;
    const auto attire = isNpc() ? NpcAttire(cd, npcTexName) : PlayerAttire(cd, td);
    if (attire)
        ApplyAttire(*model(), *attire);
}

void Character::RefreshEquipment()
{
    for (const CharSlot slot : AllSlots)
        RefreshItem(slot);
}

// Takes off the old item before it looks for a new one, so an empty slot or an unknown display
// leaves nothing attached and the hand open. A failed attachment also empties the slot, while an
// unknown display keeps its value there.
void Character::RefreshItem(CharSlot slot)
{
    if (!node || (slot == CharSlot::Head ? hideHelmet : !IsModelSlot(slot)))
        return;
    node->delSlot(static_cast<int>(slot));
    SetFist(*model(), slot, false);
    if (cd.equipment[slot] == 0)
        return;

    const ItemRecord& item = itemIn(slot);
    const auto display = itemdisplaydb.findByID(isNpc() ? cd.equipment[slot] : item.model);
    if (!display)
        return;
    const ItemPlace place = PlaceOf(slot, item, sheatheWeapons);
    if (AttachItem(*node, cd, slot, place, *display, enchantments[slot]))
        SetFist(*model(), slot, place.held);
    else
        cd.equipment[slot] = 0;
}

void Character::RandomizeFeatures()
{
    cd.skinColor = RandomBelow(cd.skinColorCount);
    cd.faceType = RandomBelow(cd.faceTypeCount);
    cd.hairColor = cd.facialColor = RandomBelow(cd.hairColorCount);
    cd.hairStyle = RandomBelow(cd.hairStyleCount);
    cd.facialHair = RandomBelow(cd.facialHairCount);
}

void Character::Equip(CharSlot slot, int itemId)
{
    cd.equipment[slot] = slotValueFor(itemId);
    RefreshItem(slot);
}

void Character::ClearEquipment()
{
    Wear({});
}

// Loads the set into details of its own rather than into `cd`, so race and features stay, and
// `Wear` empties the slots that the set does not fill.
void Character::WearItemSet(int setId)
{
    CharDetails dressed;
    dressed.loadItemSet(setId);
    Wear(dressed.equipment);
}

void Character::WearStartOutfit(int outfitId)
{
    CharDetails dressed;
    dressed.loadStartOutfit(outfitId);
    Wear(dressed.equipment);
}

bool Character::WearNpcOutfit(int npcId)
{
    const NPCRecord& npc = npcdb.getByNPCID(npcId);
    const auto display = creaturedisplaydb.findByID(npc.model);
    if (!display) {
        Log("Can't get extra info from: {},{},{}", npc.id, npc.model, npc.name);
        return false;
    }
    const int extraId = display->getInt(CreatureDisplayInfoDB::ExtraID);
    if (extraId == 0)
        return false;
    const auto extra = creatureextradb.findByID(extraId);
    if (!extra) {
        Log("npcdb.getByNPCID error");
        return false;
    }

    for (const auto& [slot, column] : OutfitColumns) {
        const int worn = extra->getInt(column);
        // Written to the slot directly, since `Equip` expects an item id and an NPC's slot takes
        // the display id as it is. For other figures the display is traced back to a listed item.
        cd.equipment[slot] = isNpc() ? worn : items.getItemIDByModel(worn);
        RefreshItem(slot);
    }
    return true;
}

void Character::Wear(const Equipment& itemIds)
{
    for (const CharSlot slot : AllSlots)
        Equip(slot, itemIds[slot]);
}

int Character::slotValueFor(int itemId) const
{
    return isNpc() ? items.getByID(itemId).model : itemId;
}

// For an NPC the item is found by its display, so it need not be the very one that was equipped.
const ItemRecord& Character::itemIn(CharSlot slot) const
{
    const int value = cd.equipment[slot];
    return items.getByID(isNpc() ? items.getItemIDByModel(value) : value);
}

bool Character::Enchant(CharSlot hand, int visualId)
{
    if (!node)
        return false;
    // Kept even when the hand is empty, so that `RefreshItem` can pass it on with the next weapon.
    enchantments[hand] = visualId;
    for (const auto& weapon : node->children()) {
        if (weapon->slot == static_cast<int>(hand)) {
            weapon->delChildren();
            AttachVisual(*weapon, visualId);
        }
    }
    return true;
}

void Character::Disenchant(CharSlot hand)
{
    enchantments[hand] = 0;
}

bool Character::Mount(const std::string& fileName)
{
    if (!node)
        return false;
    // The new model is loaded before the old mount is given up, so a failure leaves the scene as
    // it was.
    auto mount = std::make_unique<Model>(fileName);
    if (!mount->ok)
        return false;
    scene.root.setDisplayable(std::move(mount));
    SitInSaddle(*model());
    // Set for each mount, also to 1, so that a rider who grew for an earlier mount shrinks back.
    node->scale = RiderScale(fileName);
    scene.ResetView();
    return true;
}

const Model* Character::mount() const
{
    // The mount is the root's own model, and the figure hangs below it.
    return node ? scene.root.model() : nullptr;
}

void Character::Dismount()
{
    if (!node)
        return;
    scene.root.setDisplayable(nullptr);
    node->scale = scene.root.scale;
    node->id = static_cast<int>(AttachmentPoint::Mount);
    scene.ResetView();
}

} // namespace lumbrix
