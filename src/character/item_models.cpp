/*
 * Hangs the items that are models of their own on the figure that wears them. `PlaceOf` turns a
 * slot and an item into a folder and an attachment point, and `AttachItem` takes such a place,
 * adds the models that the display names as children of the wearer and gives them their skin. It
 * then passes the last child that loaded to `AttachVisual`, which hangs the glow or other effects
 * from that child. Empty names and failed loads are passed over, so a pair of shoulder pads may
 * end up as one.
 */
#include "character/item_models.h"

#include "character/char_details.h"
#include "data/item_list.h"
#include "data/tables/character_tables.h"
#include "data/tables/item_tables.h"
#include "platform/archive_name.h"
#include "platform/log.h"
#include "scene/attachment.h"
#include "scene/model/model.h"

namespace lumbrix {
namespace {

using Display = ItemDisplayInfoDB;
using Point = AttachmentPoint;

/// What a model's texture list calls the skin that an item gives it.
constexpr std::string_view UnnamedSkin = "Special_2";

// The result ends with a backslash, so a file name can be added directly.
std::string Folder(std::string_view kind)
{
    return fmt::format("Item\\ObjectComponents\\{}\\", kind);
}

/// Items name the sheath of the right hand's weapon.
Point LeftHandSheath(Point sheath)
{
    if (sheath == Point::LeftHipSheath)
        return Point::RightHipSheath;
    return sheath == Point::RightBackSheath ? Point::LeftBackSheath : sheath;
}

ItemPlace PlaceInHand(CharSlot hand, const ItemRecord& item, bool sheathed)
{
    const bool left = hand == CharSlot::LeftHand;
    const bool shield = InventoryType{item.type} == InventoryType::Shield;
    const std::string folder = Folder(shield ? "Shield" : "Weapon");

    // The item's sheath number is itself the attachment point. An item with 0 has no sheath and
    // stays in the hand even when weapons are sheathed.
    if (const Point sheath{item.sheath}; sheathed && item.sheath > 0)
        return {folder, left ? LeftHandSheath(sheath) : sheath};
    // A shield sits on the left wrist whichever hand slot it is in, yet counts as held.
    const Point palm = left ? Point::LeftPalm : Point::RightPalm;
    return {folder, shield ? Point::LeftWrist : palm, true};
}

/// A helmet has a model for each race and gender.
std::string HelmetModel(std::string_view name, const CharDetails& details)
{
    const auto race = racedb.findByID(details.race);
    // An empty name makes `AttachItem` hang nothing, so an unknown race goes without a helmet.
    if (!race || name.empty())
        return {};
    // With the short name "Hu", "Helm_A.mdx" becomes "Helm_A_HuF.m2" for a woman.
    return fmt::format("{}_{}{}.m2", WithoutExtension(name), race->getString(ChrRacesDB::ShortName),
                       details.gender == Female ? 'F' : 'M');
}

void GiveSkin(Model& model, const std::string& texture, int modelNumber)
{
    for (std::string& listed : model.TextureList) {
        if (listed == UnnamedSkin) {
            // Logged before the assignment, which overwrites the old name through the reference.
            Log("Replacing ID{}'s {} with {}", modelNumber, listed, texture);
            listed = texture;
        }
    }
    // Set even when no name in the list matched.
    model.replaceTextures[TextureType::Cape] = TextureRef(texture);
}

} // namespace

ItemPlace PlaceOf(CharSlot slot, const ItemRecord& item, bool sheathed)
{
    if (slot == CharSlot::Head)
        return {Folder("Head"), Point::Helmet};
    // This is the place of the left pad; `AttachItem` hangs the right one itself, from the same
    // folder.
    if (slot == CharSlot::Shoulder)
        return {Folder("Shoulder"), Point::LeftShoulder};
    if (slot == CharSlot::Quiver)
        return {Folder("Quiver"), Point::RightBackSheath};
    // The slots left over are taken for hands, and each one but `LeftHand` counts as the right.
    return PlaceInHand(slot, item, sheathed);
}

bool AttachItem(Attachment& wearer, const CharDetails& details, CharSlot slot,
                const ItemPlace& place, DBCFile::Record display, int enchantment)
{
    // Stays null until a model loads. A later failure does not clear it, so it tells both whether
    // anything hangs and which child gets the visual.
    Attachment* last = nullptr;
    const auto attach = [&](int number, std::string_view model, TableColumn skin, Point point) {
        if (model.empty())
            return;
        Attachment* node = wearer.addModelChild(place.folder + std::string(model),
                                                static_cast<int>(point), static_cast<int>(slot));
        if (!node)
            return;
        if (const std::string_view texture = display.getString(skin); !texture.empty())
            GiveSkin(*node->model(), fmt::format("{}{}.blp", place.folder, texture), number);
        last = node;
    };

    const std::string_view model = display.getString(Display::Model);
    attach(1, slot == CharSlot::Head ? HelmetModel(model, details) : model, Display::Texture,
           place.point);
    if (slot == CharSlot::Shoulder) {
        attach(2, display.getString(Display::SecondModel), Display::SecondTexture,
               Point::RightShoulder);
    }
    if (!last)
        return false;

    const int ownVisual = display.getInt(Display::VisualID);
    // Of two shoulder pads only the right one gets the effects, or the left if the right did not
    // load.
    AttachVisual(*last, ownVisual != 0 ? ownVisual : enchantment);
    return true;
}

void AttachVisual(Attachment& item, int visualId)
{
    const auto visual = itemvisualsdb.findByID(visualId);
    if (visualId <= 0 || !visual)
        return;
    // The same number picks the column and the attachment point: the effect in column
    // `FirstEffect` + 2 hangs from point 2.
    for (int point = 0; point < ItemVisualsDB::EffectCount; ++point) {
        const int effectId = visual->getInt(ItemVisualsDB::FirstEffect + point);
        const auto effect = itemvisualeffectsdb.findByID(effectId);
        if (effectId != 0 && effect && item.model()->attachment(Point{point}))
            item.addModelChild(std::string(effect->getString(ItemVisualEffectsDB::Model)), point);
    }
}

} // namespace lumbrix
