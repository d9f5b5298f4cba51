#pragma once

#include "scene/gl.h"
#include "scene/world/wmo_data.h"

namespace lumbrix {

class WMO;

/// One group of a world object. Its geometry is empty while it is not loaded.
class WMOGroupPart : public WMOGroupData {
public:
    void initFromInfo(WMO& owner, int groupIndex, const WMOGroupInfo& info);

    /// Reads the group's file, in place of an earlier load. A missing file gives an empty group; a
    /// damaged one is logged and leaves `ok` false.
    void load();
    /// Frees the geometry and the display list.
    void cleanup();

    /// Loads or unloads the models of its doodads that are in the object's current set.
    void updateModels(bool load);

    void draw();
    void drawDoodads(int doodadSet) const;

    bool isIndoor() const { return flags & WMOGroupInfo::Indoor; }

    /// The number in its file name.
    int index = 0;
    std::uint32_t flags = 0;
    /// In the file's axes.
    Vector3 infoBoundsMin, infoBoundsMax;

    bool ok = false;
    bool visible = false;
    /// Whether its doodads take the scene's light instead of their own.
    bool useSceneLight = false;

private:
    void assignDoodadLights();
    void drawBatch(const WMOBatch& batch) const;

    WMO* wmo = nullptr;
    GlDisplayList displayList;
};

} // namespace lumbrix
