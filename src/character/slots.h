#pragma once

// The places where a character wears items.

#include "scene/model/m2_ids.h"

namespace lumbrix {

/// Files list the slots in this order.
enum class CharSlot {
    Head,
    Neck,
    Shoulder,
    Boots,
    Belt,
    Shirt,
    Legs,
    Chest,
    Bracers,
    Gloves,
    RightHand,
    LeftHand,
    Cape,
    Tabard,
    Quiver,
};

inline constexpr std::size_t CharSlotCount = 15;

template <class T>
using PerSlot = EnumArray<CharSlot, T, CharSlotCount>;

inline constexpr std::array<CharSlot, CharSlotCount> AllSlots = [] {
    std::array<CharSlot, CharSlotCount> slots{};
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = static_cast<CharSlot>(i);
    return slots;
}();

/// The values of `ItemRecord::type`.
enum class InventoryType {
    None,
    Head,
    Neck,
    Shoulder,
    Shirt,
    Chest,
    Belt,
    Legs,
    Boots,
    Bracers,
    Gloves,
    Ring,
    Trinket,
    OneHanded,
    Shield,
    Bow,
    Cape,
    TwoHanded,
    Quiver,
    Tabard,
    Robe,
    MainHand,
    OffHand,
    Held,
    Ammunition,
    Thrown,
    Ranged,
};

/// The type 0, that of the item list's entry for no item, fits every slot.
bool IsItemForSlot(int inventoryType, CharSlot slot);

/// Whether the slot's item is a model of its own. So is that of the head, which is not counted.
bool IsModelSlot(CharSlot slot);

} // namespace lumbrix
