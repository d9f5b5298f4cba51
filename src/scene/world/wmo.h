#pragma once

#include "scene/displayable.h"
#include "scene/model/model_manager.h"
#include "scene/texture.h"
#include "scene/world/wmo_group.h"

namespace lumbrix {

/// A world object: a building or a piece of a dungeon, made of groups and furnished with doodads.
class WMO : public ManagedItem, public Displayable, public WMORootData {
public:
    static constexpr int AllGroups = -1;
    static constexpr int NoDoodads = -1;

    /// Reads the root file and its textures, but no group. A missing file leaves `ok` false.
    explicit WMO(const std::string& fileName);

    /// Loads and shows one group alone, or `AllGroups`. Any other index changes nothing.
    void loadGroup(int index);

    /// Loads the models that the shown groups need; call it after changing `doodadSet` or
    /// `showDefaultDoodads`.
    void updateDoodadSet();
    /// Whether a doodad shows while `set` is the current doodad set.
    bool isSelected(std::size_t doodad, int set) const;

    /// Leaves the GL's state as it found it.
    void draw() override;
    void update(int ms) override { updateTime(ms); }
    void updateTime(int ms);

    /// Empty for a batch whose material the file lacks.
    TextureRef textureOf(const WMOBatch& batch) const
    {
        return materialOf(batch) ? textures[batch.material] : TextureRef();
    }

    bool ok = false;
    std::vector<WMOGroupPart> groups;
    /// One for each material.
    std::vector<TextureRef> textures;
    ModelManager modelManager;

    /// An index into `doodadSets`.
    int doodadSet = NoDoodads;
    /// Shows the first set along with the current one.
    bool showDefaultDoodads = true;

    Vector3 viewPosition;
    /// Degrees about the y, the x and the z axis.
    Vector3 viewRotation;
};

} // namespace lumbrix
