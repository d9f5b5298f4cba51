// The arrows of the arrow tool: one shape under each of the names that the tool offers.

#include "sample/models/models.h"
#include "sample/models/sheet.h"

#include <fmt/core.h>

namespace lumbrix::sample {

void AddArrows(Game& game)
{
    constexpr int SheetSide = 64;
    Sheet sheet(SheetSide, SheetSide);

    // The tip is at the origin, so that it sticks where it is attached.
    const Mesh shaft =
        Tube({{{0.1f, 0, 0}, 0.015f, 0.015f}, {{1.4f, 0, 0}, 0.015f, 0.015f}}, {.sides = 6});
    const Mesh vane = Ellipsoid({1.25f, 0, 0}, {0.16f, 0.08f, 0.005f}, 8);
    Mesh arrow = sheet.add(shaft, 16, 32, Wood(Rgb(0x8A5A32)));
    arrow += sheet.add(Ellipsoid({0.08f, 0, 0}, {0.12f, 0.045f, 0.015f}, 8), 16, 16,
                       Metal(Rgb(0x9AA0AA)));
    arrow += sheet.add(vane + vane.turned(AxisX, 90), 16, 16, Plain(Rgb(0xC8402E)));

    M2 model{.textures = {{.type = TextureType::Cape}}};
    model.add(arrow);
    for (const char* kind : {"Acid", "Fire", "", "Ice", "Magic"})
        game.addFiles(
            BuildM2(fmt::format(R"(Item\ObjectComponents\Ammo\Arrow{}Flight_01.m2)", kind), model));
    AddTexture(game, R"(Item\ObjectComponents\Ammo\Arrow_A_01Brown.blp)", sheet.paint(),
               BlpKind::Dxt1);
}

} // namespace lumbrix::sample
