#pragma once

#include <array>
#include <cstdint>

namespace lumbrix {

namespace ids {

/// The formats' entries in the export menu; panes/ids.h has every other id.
enum : std::uint16_t {
    ExportLightwave = 2017,
    ExportCollada,
    ExportOBJ,
    ExportMilkshape,
    Export3DS,
    ExportX3D,
    ExportXHTML,
    ExportOgre,
    ExportFBX,
    ExportM3,
};

} // namespace ids

struct ExportFormat {
    const char* name;
    std::uint16_t menuId;
    const char* menuLabel;
    bool canM2;
    bool canWMO;
    bool canADT;
};

/// Config.ini stores a row's index as `preferredExporter`, so the order must stay.
inline constexpr std::array<ExportFormat, 10> ExportFormatTable{{
    {"3D Studio Max (3DS)", ids::Export3DS, "3DS...", true, false, false},
    {"Collada", ids::ExportCollada, "Collada...", false, false, false},
    {"FBX", ids::ExportFBX, "FBX...", true, false, false},
    {"Lightwave 3D", ids::ExportLightwave, "Lightwave 3D...", true, true, false},
    {"M3", ids::ExportM3, "M3...", true, false, false},
    {"Milkshake", ids::ExportMilkshape, "Milkshape...", true, false, false},
    {"Ogre XML", ids::ExportOgre, "Ogre XML...", true, false, false},
    {"Wavefront OBJ", ids::ExportOBJ, "Wavefront OBJ...", true, true, false},
    {"X3D", ids::ExportX3D, "X3D...", true, false, false},
    {"X3D in XHTML", ids::ExportXHTML, "X3D in XHTML...", true, false, false},
}};

} // namespace lumbrix
