#pragma once

// What is painted on a character's body.

#include "sample/models/body_map.h"

namespace lumbrix::sample::garment {

inline constexpr Colour WardenBlue = Rgb(0x2F5FA8), MagePurple = Rgb(0x6A3FA5);
inline constexpr Colour Steel = Rgb(0xC3CCDA), Gold = Rgb(0xE8B546), Leather = Rgb(0x7C4A2A);

Colour Breastplate(const BodySpot& spot);
Colour Belt(const BodySpot& spot);
Colour Leggings(const BodySpot& spot);
Colour Boots(const BodySpot& spot);
Colour Bracers(const BodySpot& spot);
Colour Gauntlets(const BodySpot& spot);
Colour Robe(const BodySpot& spot);
Colour Mitts(const BodySpot& spot);
Colour Sash(const BodySpot& spot);
Colour Jerkin(const BodySpot& spot);
Colour Tabard(const BodySpot& spot);

/// `neckline` is the height that the collar dips to.
BodyPaint Shirt(Colour cloth, float neckline);

// The layers of the guild tabard.
BodyPaint TabardBackground(int number);
BodyPaint TabardBorder(int style, int color);
BodyPaint TabardEmblem(int icon, int color);

/// 1 within a sun of that radius around the origin.
float Sun(Vector2 at, float radius);

} // namespace lumbrix::sample::garment
