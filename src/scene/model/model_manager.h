#pragma once

#include "scene/model/model.h"

namespace lumbrix {

/// Shares models by their file names, as the doodads of a world object do.
class ModelManager : public SimpleManager {
public:
    /// A model that does not load gets an id all the same.
    int add(const std::string& name) override;

    /// Null for an unknown id.
    Model* model(int id) const { return find<Model>(id); }

    void updateEmitters(float seconds);
};

} // namespace lumbrix
