/*
 * Turns a group's file into a display list and replays it. `load` reads the checked data, settles
 * how the doodads are lit and records the batches; `draw` only calls the list. GL's lighting is
 * off for walls, so their brightness is recorded as plain colour. The object's materials need
 * their textures before a group loads, because the list keeps the texture names it was recorded
 * with.
 */
#include "scene/world/wmo_group.h"

#include "data/axes.h"
#include "data/mpq.h"
#include "platform/byte_reader.h"
#include "platform/log.h"
#include "scene/world/wmo.h"
#include "scene/world/world_light.h"

namespace lumbrix {
namespace {

/// The ambient light is the same everywhere, so there is nothing for GL's lighting to work out.
constexpr float WallBrightness = WorldAmbient * WorldReflectance.x;

// The test passes what is greater than the result, so 0 drops only texels with an alpha of 0.
// Flags 0x80 give 0.3, while 0x81 gives 0.
float AlphaThreshold(const WMOMaterial& material)
{
    constexpr float CutOutThreshold = 0.3f;
    const bool cutOut =
        material.flags & WMOMaterial::CutOut && !(material.flags & WMOMaterial::KeepFaintTexels);
    return cutOut ? CutOutThreshold : 0;
}

void BindRepeating(TextureId texture)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    // Set at every draw, since a model that shares the texture leaves it clamped.
    SetWrapping(GL_REPEAT);
}

} // namespace

void WMOGroupPart::initFromInfo(WMO& owner, int groupIndex, const WMOGroupInfo& info)
{
    wmo = &owner;
    index = groupIndex;
    flags = info.flags;
    infoBoundsMin = info.boundsMin;
    infoBoundsMax = info.boundsMax;
}

void WMOGroupPart::load()
{
    cleanup();
    const std::string fileName = WMOGroupFileName(wmo->name, index);
    try {
        // Only the file's data is replaced; the index, the flags and the owner stay. A reader that
        // throws does so before the assignment, so no half-read group appears.
        WMOGroupData::operator=(ReadWMOGroup(MPQFile(fileName).bytes(), *wmo));
    } catch (const FormatError& error) {
        Log("Error: WMO group {} is damaged: {}.", fileName, error.what());
        return;
    }

    useSceneLight = true;
    if (isIndoor())
        assignDoodadLights();

    displayList = CompileList([this] {
        glDisable(GL_BLEND);
        for (const WMOBatch& batch : batches)
            drawBatch(batch);
        glColor3f(1, 1, 1);
        glEnable(GL_CULL_FACE);
    });
    ok = true;
}

void WMOGroupPart::cleanup()
{
    ok = false;
    displayList = {};
    // Clears the geometry alone. `doodadRefs` stays, because `updateModels` still needs it to
    // unload the models of a group that has just been hidden.
    WMOGeometry::operator=({});
}

void WMOGroupPart::draw()
{
    visible = ok;
    if (!ok)
        return;
    glDisable(GL_LIGHTING);
    glCallList(displayList.id());
}

void WMOGroupPart::drawBatch(const WMOBatch& batch) const
{
    // A batch without a material is drawn with zeros: texture 0, back faces culled, no alpha test
    // and wall brightness.
    const WMOMaterial* found = wmo->materialOf(batch);
    const WMOMaterial material = found ? *found : WMOMaterial{};
    const bool testsAlpha = material.blendMode != 0;
    // Vertex colours are the light, worked out beforehand.
    const bool hasOwnLight = hasVertexColours || material.flags & WMOMaterial::Glowing;
    const float brightness = hasOwnLight ? 1 : WallBrightness;
    const bool coloured = isIndoor() && hasVertexColours;

    BindRepeating(material.texture);
    SetEnabled(GL_CULL_FACE, !(material.flags & WMOMaterial::TwoSided));
    if (testsAlpha) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, AlphaThreshold(material));
    }
    glColor3f(brightness, brightness, brightness);

    glBegin(GL_TRIANGLES);
    // The reader has checked these indices against the vertices and made the other lists as long,
    // so the lookups need no tests.
    for (const std::uint16_t i : indicesOf(batch)) {
        // The fourth byte is not an opacity; only the texture decides the alpha test.
        if (coloured)
            glColor3ub(vertexColours[i].r, vertexColours[i].g, vertexColours[i].b);
        glTexCoord2f(texCoords[i].x, texCoords[i].y);
        glVertex3fv(ConvertPositionAxes(vertices[i]).data());
    }
    glEnd();

    // The next batch turns the test on only if it needs it, and relies on finding it off.
    if (testsAlpha)
        glDisable(GL_ALPHA_TEST);
}

} // namespace lumbrix
