/*
 * Tells which inventory types a slot accepts, by looking the pair up in one table, and which slots
 * count as holding a model of their own.
 */
#include "character/slots.h"

#include <algorithm>
#include <utility>

namespace lumbrix {
namespace {

using Type = InventoryType;

// One row for each allowed pair, so a type may stand under two slots: `OneHanded` fits either
// hand, `Bow` only the left. `Ring`, `Trinket` and `Ammunition` have no row and so fit no slot.
constexpr auto Fits = std::to_array<std::pair<CharSlot, Type>>({
    {CharSlot::Head, Type::Head},           {CharSlot::Neck, Type::Neck},
    {CharSlot::Shoulder, Type::Shoulder},   {CharSlot::Boots, Type::Boots},
    {CharSlot::Belt, Type::Belt},           {CharSlot::Shirt, Type::Shirt},
    {CharSlot::Legs, Type::Legs},           {CharSlot::Chest, Type::Chest},
    {CharSlot::Chest, Type::Robe},          {CharSlot::Bracers, Type::Bracers},
    {CharSlot::Gloves, Type::Gloves},       {CharSlot::RightHand, Type::OneHanded},
    {CharSlot::RightHand, Type::TwoHanded}, {CharSlot::RightHand, Type::MainHand},
    {CharSlot::RightHand, Type::Thrown},    {CharSlot::RightHand, Type::Ranged},
    {CharSlot::LeftHand, Type::OneHanded},  {CharSlot::LeftHand, Type::Shield},
    {CharSlot::LeftHand, Type::Bow},        {CharSlot::LeftHand, Type::TwoHanded},
    {CharSlot::LeftHand, Type::OffHand},    {CharSlot::LeftHand, Type::Held},
    {CharSlot::Cape, Type::Cape},           {CharSlot::Tabard, Type::Tabard},
    {CharSlot::Quiver, Type::Quiver},
});

} // namespace

bool IsItemForSlot(int inventoryType, CharSlot slot)
{
    // The number may lie beyond the named types: 40, say, finds no row and is refused for every
    // slot.
    const Type type{inventoryType};
    return type == Type::None || std::ranges::find(Fits, std::pair(slot, type)) != Fits.end();
}

bool IsModelSlot(CharSlot slot)
{
    return slot == CharSlot::Shoulder || slot == CharSlot::RightHand ||
           slot == CharSlot::LeftHand || slot == CharSlot::Quiver;
}

} // namespace lumbrix
