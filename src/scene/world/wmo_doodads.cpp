/*
 * Loads, lights and draws the models that furnish a world object. The doodads lie in one list in
 * the object and groups refer to them by index, so two groups can share one. Lights are assigned
 * when an indoor group loads, models come and go with the chosen set, and drawing uses what both
 * have left in the doodad.
 */
#include "data/matrix.h"
#include "scene/world/wmo.h"

namespace lumbrix {
namespace {

constexpr GLenum SceneLight = GL_LIGHT0;
constexpr GLenum DoodadLight = GL_LIGHT2;

void SetupDoodadLight(Vector3 direction, Vector3 colour)
{
    constexpr float AmbientShare = 0.3f;
    glLightfv(DoodadLight, GL_AMBIENT, WithW(colour * AmbientShare, 1).data());
    glLightfv(DoodadLight, GL_DIFFUSE, WithW(colour, 1).data());
    glLightfv(DoodadLight, GL_SPECULAR, Vector4{0, 0, 0, 1}.data());
    // A w of 0 makes this a direction instead of a place. GL turns it by the matrix current at
    // this call, so it must be set under the object's matrix, before the doodad applies its own.
    glLightfv(DoodadLight, GL_POSITION, WithW(direction, 0).data());
    glEnable(DoodadLight);
}

} // namespace

void WMODoodad::loadModel(ModelManager& manager)
{
    model = manager.model(manager.add(modelName));
    model->useGlobalClock = true;
}

void WMODoodad::unloadModel(ModelManager& manager)
{
    manager.releaseByName(modelName);
    model = nullptr;
}

void WMODoodad::draw() const
{
    if (!model)
        return;
    const PushedMatrix matrix;
    glTranslatef(position.x, position.y, position.z);
    // Together with the half turn about x that the scale makes, this is the file's rotation in the
    // program's axes.
    const auto [x, y, z, w] = rotation;
    // A doodad that the file leaves unturned has x, y and z 0 and w 1. That gives (-1, 0, 0, 0)
    // here, a half turn about x, which the scale's half turn cancels.
    glMultMatrixf(Matrix::fromQuaternion({-w, y, z, x}).data());
    glScalef(scale, -scale, -scale);
    model->draw();
}

// Testing `model` keeps loads and releases in pairs: a doodad shared by two shown groups is loaded
// once, and repeating the call does nothing.
void WMOGroupPart::updateModels(bool load)
{
    for (const std::uint16_t ref : doodadRefs) {
        if (!wmo->isSelected(ref, wmo->doodadSet))
            continue;
        WMODoodad& doodad = wmo->doodads[ref];
        if (load && !doodad.model)
            doodad.loadModel(wmo->modelManager);
        else if (!load && doodad.model)
            doodad.unloadModel(wmo->modelManager);
    }
}

void WMOGroupPart::assignDoodadLights()
{
    useSceneLight = !hasVertexColours;
    if (useSceneLight)
        return;

    constexpr float OutOfReachSquared = 999998029824.0f;
    // A doodad that no light reaches is lit like the one before it.
    Vector3 delta{1, 1, 1};
    for (const std::uint16_t ref : doodadRefs) {
        WMODoodad& doodad = wmo->doodads[ref];
        float nearest = OutOfReachSquared;
        doodad.lightIndex = 0;
        for (int i = 0; i < std::ssize(wmo->lights); ++i) {
            const Vector3 toLight = wmo->lights[i].position - doodad.position;
            // Squared distances do for comparing. Of lights at 25, 9 and 9 the second wins, as a
            // tie keeps the earlier one.
            if (toLight.lengthSquared() < nearest) {
                nearest = toLight.lengthSquared();
                doodad.lightIndex = i;
                delta = toLight;
            }
        }
        doodad.lightDelta = delta;
    }
}

void WMOGroupPart::drawDoodads(int doodadSet) const
{
    if (!visible)
        return;
    glColor4f(1, 1, 1, 1);
    for (const std::uint16_t ref : doodadRefs) {
        if (!wmo->isSelected(ref, doodadSet))
            continue;
        const WMODoodad& doodad = wmo->doodads[ref];
        SetEnabled(SceneLight, useSceneLight);
        if (!useSceneLight)
            SetupDoodadLight(doodad.lightDelta, doodad.lightColour);
        doodad.draw();
    }
    // Otherwise this light would also fall on the next group's doodads when they use the scene's
    // light.
    glDisable(DoodadLight);
}

} // namespace lumbrix
