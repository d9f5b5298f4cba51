/*
 * Opens both files by the names the shown model keeps, and throws unless each is long enough to
 * hold its header.
 */
#include "export/source_files.h"

#include "scene/model/model.h"

#include <fmt/core.h>

namespace lumbrix {

SourceFiles::SourceFiles(const Model& shown) : model(shown.modelName), view(shown.lodName)
{
    if (model.bytes().size() < sizeof(ModelHeader))
        throw std::runtime_error(fmt::format("Unable to load model: [{}]", shown.modelName));
    if (view.bytes().size() < sizeof(ModelViewHeader))
        throw std::runtime_error(fmt::format("Unable to load Lod: [{}]", shown.lodName));
}

} // namespace lumbrix
