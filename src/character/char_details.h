#pragma once

// All that says how a character looks.

#include "character/char_region.h"
#include "character/slots.h"
#include "platform/files.h"

#include <string>

namespace lumbrix {

/// The item that shows a `TabardDetails` instead of textures of its own.
inline constexpr int GuildTabardItem = 5976;

/// The design of the guild tabard. Each value runs from 0 to its limit, both included.
struct TabardDetails {
    static constexpr int maxIcon = 169;
    static constexpr int maxIconColor = 16;
    static constexpr int maxBorder = 9;
    static constexpr int maxBorderColor = 16;
    static constexpr int maxBackground = 50;

    /// The later borders come in fewer colours, and choosing one takes the first.
    void setBorder(int newBorder);
    /// The limit of `borderColor` for the current border.
    int highestBorderColor() const;

    /// Any design, in the first border colour.
    void randomize();

    // The texture for the upper torso, or for any other region that of the lower.

    std::string getIconTex(CharRegion region) const;
    std::string getBorderTex(CharRegion region) const;
    std::string getBackgroundTex(CharRegion region) const;

    bool operator==(const TabardDetails&) const = default;

    int icon = 0;
    int iconColor = 0;
    int border = 0;
    int borderColor = 0;
    int background = 0;
};

enum class EyeGlow { None, Default, DeathKnight };

/// 0 for an empty slot.
using Equipment = PerSlot<int>;

struct CharDetails {
    /// The first variant of each feature, the usual show flags, and no items.
    void reset();

    /// Takes the items of an equipment file; an empty slot there empties none here. Returns whether
    /// the features were taken too, as they are from a file of the same race and gender. Throws
    /// `std::runtime_error` when the file cannot be read.
    bool loadEquipment(const fs::path& file, TabardDetails& tabard);
    /// Throws `FileError`.
    void saveEquipment(const fs::path& file, const TabardDetails& tabard) const;

    // Each puts the items into the first slot that they fit, and leaves the other slots.

    void loadStartOutfit(int outfitId);
    void loadItemSet(int setId);

    bool wearsGuildTabard() const { return equipment[CharSlot::Tabard] == GuildTabardItem; }

    bool operator==(const CharDetails&) const = default;

    int skinColor = 0;
    int faceType = 0;
    int hairColor = 0;
    int hairStyle = 0;
    int facialHair = 0;
    int facialColor = 0;

    // How many variants of each the race and gender have. An NPC has no choice.

    int skinColorCount = 0;
    int faceTypeCount = 0;
    int hairColorCount = 0;
    int hairStyleCount = 0;
    int facialHairCount = 0;
    int facialColorCount = 0;

    /// An id of `racedb`.
    int race = 0;
    /// `Male` or `Female`.
    int gender = 0;
    /// The race is one that only NPCs have.
    bool useNPC = false;
    EyeGlow eyeGlow = EyeGlow::Default;

    bool showUnderwear = true;
    bool showEars = true;
    bool showHair = true;
    bool showFacialHair = true;
    /// Boots leave the feet bare.
    bool showFeet = false;

    /// Ids of `items`; for an NPC, ids of `itemdisplaydb`.
    Equipment equipment{};
};

} // namespace lumbrix
