/*
 * Assembles a world object and draws it. The constructor reads the root file, gives each material
 * its texture and prepares the groups, which stay unloaded until `loadGroup` picks one or all of
 * them. That call then settles which doodad models are in memory. Drawing goes through the walls
 * first and the doodads second, under one view matrix.
 */
#include "scene/world/wmo.h"

#include "data/mpq.h"
#include "platform/log.h"

namespace lumbrix {
namespace {

/// How far from the eye the object's origin starts, along x.
constexpr float ViewDistance = 100;

void DrawGroups(std::vector<WMOGroupPart>& groups)
{
    const PushedAttributes restore(GL_LIGHTING_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_COLOR_MATERIAL);
    for (WMOGroupPart& group : groups)
        group.draw();
}

} // namespace

WMO::WMO(const std::string& fileName) : ManagedItem(fileName)
{
    const MPQFile file(fileName);
    ok = !file.isEof();
    if (!ok) {
        Log("Error: Couldn't load WMO {}.", fileName);
        return;
    }
    Log("Loading WMO {}", fileName);
    WMORootData::operator=(ReadWMORoot(file.bytes()));

    // `textures` has to stay in step with `materials`, since `textureOf` looks up a batch's
    // material number in it.
    for (std::size_t i = 0; i < materials.size(); ++i)
        materials[i].texture = textures.emplace_back(textureNames[i]).id();
    groups.resize(groupInfos.size());
    for (int i = 0; i < std::ssize(groups); ++i)
        groups[i].initFromInfo(*this, i, groupInfos[i]);
}

void WMO::loadGroup(int index)
{
    if (index >= AllGroups && index < std::ssize(groups))
        for (WMOGroupPart& group : groups) {
            if (index == AllGroups || index == group.index)
                group.load();
            else
                group.cleanup();
            group.visible = group.ok;
        }
    updateDoodadSet();
}

void WMO::updateDoodadSet()
{
    // Hidden groups first, so that a doodad which they share with a shown one ends up loaded.
    for (const bool shown : {false, true})
        for (WMOGroupPart& group : groups)
            if (group.visible == shown)
                group.updateModels(shown);
}

bool WMO::isSelected(std::size_t doodad, int set) const
{
    if (set < 0 || set >= std::ssize(doodadSets))
        return false;
    // The range check above also proves that a first set exists. With sets of doodads 0 to 9 and
    // 10 to 14 and `set` 1, doodad 3 shows only through `showDefaultDoodads`, doodad 12 either
    // way.
    return doodadSets[set].contains(doodad) ||
           (showDefaultDoodads && doodadSets.front().contains(doodad));
}

void WMO::draw()
{
    if (!ok)
        return;
    const PushedMatrix matrix;
    glRotatef(viewRotation.y, 1, 0, 0);
    glRotatef(viewRotation.x, 0, 1, 0);
    glRotatef(viewRotation.z, 0, 0, 1);
    glTranslatef(viewPosition.x - ViewDistance, viewPosition.y, viewPosition.z);

    const PushedAttributes restore(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT |
                                   GL_COLOR_BUFFER_BIT);
    // The walls go first because `WMOGroupPart::draw` refreshes `visible`, which `drawDoodads`
    // tests.
    DrawGroups(groups);

    glEnable(GL_LIGHTING);
    // Doodads are scaled, which would otherwise change the length of their normals and so their
    // lighting.
    glEnable(GL_NORMALIZE);
    // Chosen before the enabling, because GL copies the current colour into the material as soon
    // as that is on.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    for (const WMOGroupPart& group : groups)
        group.drawDoodads(doodadSet);
}

void WMO::updateTime(int ms)
{
    modelManager.updateEmitters(static_cast<float>(ms) / 1000);
}

} // namespace lumbrix
