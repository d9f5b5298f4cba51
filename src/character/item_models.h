#pragma once

// The items that are models of their own: helmets, shoulder pads, weapons, shields and quivers.

#include "character/slots.h"
#include "data/dbcfile.h"

namespace lumbrix {

class Attachment;
struct CharDetails;
struct ItemRecord;

struct ItemPlace {
    /// Of the model and its texture.
    std::string folder;
    AttachmentPoint point = AttachmentPoint::None;
    /// The hand closes round it.
    bool held = false;
};

/// For the head and the slots of `IsModelSlot`.
ItemPlace PlaceOf(CharSlot slot, const ItemRecord& item, bool sheathed);

/// Hangs the models of a record of `itemdisplaydb` from `wearer`, with the effects of the display's
/// own visual or else of `enchantment`. False when none of them loads.
bool AttachItem(Attachment& wearer, const CharDetails& details, CharSlot slot,
                const ItemPlace& place, DBCFile::Record display, int enchantment);

/// Hangs the effects of a record of `itemvisualsdb` from those points that the item's model has.
void AttachVisual(Attachment& item, int visualId);

} // namespace lumbrix
