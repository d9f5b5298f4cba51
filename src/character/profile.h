#pragma once

// A character's public profile on the game's web site.

#include "character/char_details.h"

#include <optional>
#include <string_view>

namespace lumbrix {

struct Profile {
    struct Figure {
        /// Need not be in `racedb`.
        int race;
        /// `Male` or `Female`.
        int gender;
    };

    std::optional<Figure> figure;
    /// An item id for each slot that the page fills.
    std::vector<std::pair<CharSlot, int>> items;
};

/// What to ask the server for, as "host[:port]/page?r=realm&cn=name", given the address that the
/// user pasted. Nothing when that lacks the host, the realm or the name.
std::optional<std::string> ProfileLocation(std::string_view address);

/// The pages number the slots in a way of their own. Nothing for a slot that is not imported.
std::optional<CharSlot> SlotOfProfile(int pageSlot);

} // namespace lumbrix
