#include "scene/sky_boxes.h"

#include "data/tables.h"
#include "platform/archive_name.h"

#include <algorithm>

namespace lumbrix {

std::vector<std::string> SkyBoxNames()
{
    std::vector<std::string> names;
    for (const DBCFile::Record record : skyboxdb) {
        // The table still has the extension of an older model format.
        const std::string name = WithoutExtension(record.getString(LightSkyboxDB::Model)) + ".m2";
        if (std::ranges::none_of(names,
                                 [&](const auto& known) { return EqualsNoCase(known, name); }))
            names.push_back(name);
    }
    names.emplace_back(OutlandSkyBox);
    std::ranges::sort(names);
    return names;
}

} // namespace lumbrix
