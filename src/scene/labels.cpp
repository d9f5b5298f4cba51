/*
 * Builds the texts under which animations, geosets and world object groups are listed. Animation
 * labels are also read back: the index in brackets is what leads from a chosen label to its
 * animation, so the writer and the reader must agree on that ending.
 */
#include "scene/labels.h"

#include "data/tables/scene_tables.h"
#include "platform/archive_name.h"
#include "platform/text.h"
#include "scene/model/m2_format.h"
#include "scene/world/wmo.h"

#include <fmt/core.h>

namespace lumbrix {
namespace {

// The position is the geoset type, the id divided by IdsPerGroup, so an entry may not be removed
// or inserted without shifting the names after it. Types past the end, from 19 on, show as
// numbers.
constexpr std::string_view GeosetTypeNames[] = {Translatable("Hairstyles"),
                                                Translatable("Facial1"),
                                                Translatable("Facial2"),
                                                Translatable("Facial3"),
                                                Translatable("Braces"),
                                                Translatable("Boots"),
                                                "",
                                                Translatable("Ears"),
                                                Translatable("Wristbands"),
                                                Translatable("Kneepads"),
                                                Translatable("Pants"),
                                                Translatable("Pants2"),
                                                Translatable("Tarbard"),
                                                Translatable("Trousers"),
                                                "",
                                                Translatable("Cape"),
                                                "",
                                                Translatable("Eyeglows"),
                                                Translatable("Belt")};

} // namespace

std::string AnimationLabel(std::uint32_t animID, int index)
{
    return fmt::format("{} [{}]", animdb.nameOf(static_cast<int>(animID), "???"), index);
}

int AnimationIndexOf(std::string_view label)
{
    // The last bracket is the one that AnimationLabel added, even if the name has brackets of its
    // own. For "Walk [3]" the number is read from "3]".
    return LeadingInt(AfterLast(label, '['));
}

std::string GeosetLabel(std::uint32_t id, int index, Translator translate)
{
    const std::uint32_t type = id / ModelGeoset::IdsPerGroup;
    // The size test must come first, since the id comes from the model and its type may lie beyond
    // the table.
    const bool isNamed = type < std::size(GeosetTypeNames) && !GeosetTypeNames[type].empty();
    // Only names from the table go through the translator; a bare number is the same in each
    // language.
    const std::string name = isNamed ? translate(GeosetTypeNames[type]) : std::to_string(type);
    return fmt::format("{} [{}, {}]", index, name, id % ModelGeoset::IdsPerGroup);
}

std::optional<std::string> WorldObjectLabel(const WMO& wmo, int group)
{
    // AllGroups itself passes this test and is kept away from the indexing below by the second
    // check.
    if (group < WMO::AllGroups || group >= std::ssize(wmo.groups))
        return std::nullopt;

    std::string label = FileNameOf(wmo.name);
    if (group != WMO::AllGroups) {
        const WMOGroupPart& part = wmo.groups[group];
        label += " - " + part.name;
        // Without a description the separator is dropped too, so the label does not end in a dash.
        if (!part.description.empty())
            label += " - " + part.description;
    }
    return label;
}

} // namespace lumbrix
