#include "scene/model/model_manager.h"

namespace lumbrix {

int ModelManager::add(const std::string& name)
{
    return has(name) ? retain(getId(name)) : insert(name, nextId++, std::make_unique<Model>(name));
}

void ModelManager::updateEmitters(float seconds)
{
    forEach([seconds](ManagedItem& item) { static_cast<Model&>(item).updateEmitters(seconds); });
}

} // namespace lumbrix
