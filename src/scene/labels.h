#pragma once

// How the lists name the animations, geosets and groups of what is shown.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumbrix {

class WMO;

/// "Walk [3]" for a model's fourth animation; "???" stands for a name that the table lacks.
std::string AnimationLabel(std::uint32_t animID, int index);

/// The index in such a label.
int AnimationIndexOf(std::string_view label);

using Translator = std::string (*)(std::string_view);

/// "4 [Trousers, 2]" for a model's fifth geoset with the id 1302. A type without a name shows as
/// its number.
std::string GeosetLabel(std::uint32_t id, int index, Translator translate);

/// "Inn.wmo - cellar - The cellar", or the file name alone for `WMO::AllGroups`. Nothing for a
/// group that the object does not have.
std::optional<std::string> WorldObjectLabel(const WMO& wmo, int group);

} // namespace lumbrix
