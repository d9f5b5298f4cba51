/*
 * Gathers a model and what is attached to it into one layer, and the model's bones and lights into
 * the scene. Each drawn pass takes the same path: its texture is saved and a surface added, then
 * come its triangles and points, with weight maps before them for the main model. That order
 * matters, because weights and triangles are numbered from the count of points so far, and
 * polygons take the surface added last. The bones look up the finished layer's weight maps by
 * name, and the lights follow because they hang from the bones.
 */
#include "export/export_geometry.h"
#include "export/export_skeleton.h"
#include "export/export_textures.h"
#include "export/lightwave/lw_gather.h"
#include "platform/archive_name.h"
#include "platform/log.h"
#include "scene/attachment.h"

#include <map>

namespace lumbrix {
namespace {

/// By a geoset's group.
constexpr std::array<std::string_view, 19> GeosetGroupNames = {
    "Hairstyles", "Facial1",    "Facial2",  "Facial3",  "Braces", "Boots",   "",
    "Ears",       "Wristbands", "Kneepads", "Pants",    "Pants",  "Tarbard", "Trousers",
    "",           "Cape",       "",         "Eyeglows", "Belt"};

/// By equipment slot.
constexpr std::array<std::string_view, 15> SlotNames = {
    "Helm",           "", "Shoulder", "",      "", "", "", "", "", "", "Right Hand Item",
    "Left Hand Item", "", "",         "Quiver"};

/// Empty beyond the table.
std::string_view NameIn(std::span<const std::string_view> names, std::size_t index)
{
    return index < names.size() ? names[index] : "";
}

// Weight maps and scene bones both get their names here, which is how `GatherBones` matches them.
// Bone 7 without a key role is `Bone_007`.
std::string BoneName(const Model& model, int bone)
{
    const std::string_view role = model.keyBoneName(bone);
    return role.empty() ? fmt::format("Bone_{:03}", bone) : std::string(role);
}

std::string TextureNameOf(const Model& model, const ModelRenderPass& pass)
{
    return pass.tex < 0 ? "" : model.TextureList[pass.tex];
}

void LogTextures(const Model& model)
{
    for (int index = 0; const std::string& name : model.TextureList)
        Log("Image {}: {}", index++, name);
}

// Fills one object with one layer. It holds references to the paths and the options, so both must
// outlive it.
class Gatherer {
public:
    Gatherer(const LWPaths& where, const ExportOptions& chosen) : paths(where), options(chosen) {}

    void addModel(const Model& model)
    {
        Log("M2 Texture List:");
        LogTextures(model);
        // Only the log line uses this. The positions follow `options.initPoseOnly`, which
        // `addGeometry` passes on.
        const bool posed = !options.initPoseOnly && model.animated && !model.vertices.empty();
        LogLine(posed ? "Using Verticies" : "Using Original Verticies");

        layer.name = ExportStem(model.modelName);
        const bool isCharacter = model.modelType == ModelType::Character;
        for (const DrawnPass& drawn : DrawnPasses(model)) {
            const ModelRenderPass& pass = drawn.pass;
            std::string part = fmt::format("Geoset {:03}", pass.geoset);
            // On a character, geoset 12 of group 15 becomes `Geoset 012 - Cape`. A group with an
            // empty name or beyond the table leaves `Geoset 012`, as does any other type of model.
            if (const auto group = NameIn(GeosetGroupNames, model.geosets[pass.geoset].group());
                isCharacter && !group.empty())
                part += fmt::format(" - {}", group);

            const std::string stem = ExportStem(TextureNameOf(model, pass));
            // A character's body texture is named after the chosen file: for `Hero.lwo` the image
            // is `Hero_Body`.
            const std::string image = isCharacter && Contains(stem, "Body")
                                          ? paths.object.stem().string() + "_Body"
                                          : ExportTextureName(model, pass, drawn.index);
            addSurface(model, pass, stem.empty() ? fmt::format("Material_{:03}", pass.tex) : stem,
                       image);
            // Must come before `addGeometry`, since it numbers the points from the layer's present
            // end.
            addWeightMaps(model, pass);
            addGeometry(model, drawn, part, {});
        }
    }

    // The node must have a model and a parent, as neither is checked here. No weight maps are
    // made: the vertices' bone numbers count in the attached model's own skeleton, while the scene
    // holds only the main model's bones.
    void addAttached(const Attachment& node)
    {
        const Model& model = *node.model();
        Log("AttChild Model found.");
        Log("Attached Child Model: {}", model.name);
        Log("Texture List:");
        LogTextures(model);

        const auto& siblings = node.parent()->children();
        const auto position =
            std::ranges::find(siblings, &node, &std::unique_ptr<Attachment>::get) -
            siblings.begin();
        // The third child in slot 10 gives the part `Child 02 - Right Hand Item`. In slot 5, which
        // has no name, it gives `Child 02 - Slot 05`.
        const std::string child = fmt::format("Child {:02}", position);
        const std::string_view slot = NameIn(SlotNames, node.slot);
        const std::string part = slot.empty() ? fmt::format("{} - Slot {:02}", child, node.slot)
                                              : fmt::format("{} - {}", child, slot);

        for (const DrawnPass& drawn : DrawnPasses(model)) {
            std::string name = ExportStem(TextureNameOf(model, drawn.pass));
            if (!slot.empty())
                name = fmt::format("{} - {}", slot,
                                   name.empty() ? fmt::format("Material {:02}", drawn.pass.tex)
                                                : name);
            else if (name.empty())
                name = fmt::format("{} - Material {:03}", child, drawn.pass.tex);
            addSurface(model, drawn.pass, name, ExportTextureName(model, drawn.pass, drawn.index));
            addGeometry(model, drawn, part, PlacementOf(node, options.initPoseOnly));
        }
    }

    // The layer joins the object only here, so this is called once, after everything has been
    // added.
    LWObject take()
    {
        object.layers.push_back(std::move(layer));
        return std::move(object);
    }

private:
    void addSurface(const Model& model, const ModelRenderPass& pass, std::string name,
                    const std::string& imageName)
    {
        const std::string texture = TextureNameOf(model, pass);
        const fs::path image =
            textures
                .save(model.textureAt(pass.tex),
                      TextureFolder(paths.images, texture, options.preserveDirs) /
                          (imageName + ".tga"))
                .lexically_proximate(paths.content);

        // Readers find a surface by its name, so one name cannot stand for two images.
        if (pass.unlit)
            name += "_Lum";
        // `try_emplace` leaves an existing entry alone and returns it, so a name that comes again
        // with the same image is kept. With another image it gets the count of surfaces: after
        // five surfaces, a second `Skin` becomes `Skin_5`.
        if (imageOfSurface.try_emplace(name, image).first->second != image)
            name += fmt::format("_{}", object.surfaces.size());
        // An unlit pass shows its texture by luminosity alone, so the scene's lights add nothing
        // to it.
        object.surfaces.push_back({.name = name,
                                   .comment = texture,
                                   .image = image,
                                   .diffuse = pass.unlit ? 0.0f : 1.0f,
                                   .luminosity = pass.unlit ? 1.0f : 0.0f,
                                   .cullBackFaces = pass.cull});
    }

    /// For the points that the pass is about to add.
    void addWeightMaps(const Model& model, const ModelRenderPass& pass)
    {
        // Ordered by bone, so the maps reach the layer in the order of the skeleton, and a bone
        // without weights in this pass gets none.
        std::map<int, LWWeightMap> byBone;
        for (std::size_t index = pass.vertexStart; index < pass.vertexEnd; ++index) {
            const ModelVertex& vertex = model.origVertices[index];
            for (std::size_t slot = 0; slot < vertex.weights.size(); ++slot) {
                if (vertex.weights[slot] != 0) {
                    // With 40 points in the layer and a pass that starts at vertex 100, vertex 103
                    // will be point 43.
                    byBone[vertex.boneIndices[slot]].entries.emplace_back(
                        layer.points.size() + index - pass.vertexStart,
                        vertex.weights[slot] / float{ModelVertex::FullWeight});
                }
            }
        }
        for (auto& [bone, map] : byBone) {
            map.name = BoneName(model, bone);
            layer.weightMaps.push_back(std::move(map));
        }
    }

    /// With the surface that was added last.
    void addGeometry(const Model& model, const DrawnPass& drawn, const std::string& part,
                     const Matrix& placement)
    {
        // For a new part, `find` gives the end, so `tag` is already the index that `push_back` is
        // about to fill. Passes with the same part share one tag.
        const std::size_t tag = std::ranges::find(object.tags, part) - object.tags.begin();
        if (tag == object.tags.size())
            object.tags.push_back(part);

        const ModelRenderPass& pass = drawn.pass;
        // The points are not there yet, so the layer's size is the number that the first of them
        // will get. `addSurface` must have run, or the surface index would wrap below zero.
        AddTriangles(layer, drawn.indices, pass.vertexStart, layer.points.size(),
                     {.part = tag, .surface = object.surfaces.size() - 1});
        // The whole vertex range is copied for each pass, even where passes share vertices. One
        // constant shift then leads from vertex to point, as `AddTriangles` and `addWeightMaps`
        // assume.
        for (std::size_t index = pass.vertexStart; index < pass.vertexEnd; ++index) {
            const Vector3 position =
                placement.transformPoint(ExportPosition(model, index, options.initPoseOnly));
            layer.points.push_back({ToLightwave(position), model.origVertices[index].texcoords});
        }
    }

    const LWPaths& paths;
    const ExportOptions& options;
    LWObject object;
    LWLayer layer;
    TextureFiles textures;
    std::map<std::string, fs::path> imageOfSurface;
};

LWItemId BoneOrObject(int bone)
{
    // A bone without a parent hangs from object 0, the scene's only object.
    return bone < 0 ? LWItemId() : LWItemId{LWItemType::Bone, bone};
}

void GatherBones(LWScene& scene, const Model& model, const LWLayer& layer, bool initPoseOnly)
{
    // Parents are given by the model's bone numbers, so the scene must have no bones before this
    // loop.
    for (int bone = 0; bone < std::ssize(model.bones); ++bone) {
        const std::string name = BoneName(model, bone);
        scene.bones.push_back(
            {.name = name,
             .parent = BoneOrObject(model.bones[bone].parent),
             .restPosition = ToLightwave(GetBonePosition(model, bone, initPoseOnly)),
             .hasWeightMap = std::ranges::count(layer.weightMaps, name, &LWWeightMap::name) > 0});
    }
}

void GatherLights(LWScene& scene, const Model& model, bool initPoseOnly)
{
    for (const ModelLight& light : model.lights) {
        // When the bones were not exported there is nothing to hang from, so the light goes to the
        // object instead.
        const int bone = scene.bones.empty() ? -1 : light.parent;
        const Vector3 position = initPoseOnly ? light.pos : light.tpos;
        scene.lights.push_back(
            {.name =
                 fmt::format("{} Light {:02}", ExportStem(model.modelName), scene.lights.size()),
             .parent = BoneOrObject(bone),
             .position = ToLightwave(position - BonePivot(model, bone, initPoseOnly)),
             .colour = light.diffColor.valueAt(0, 0),
             .intensity = light.diffIntensity.valueAt(0, 0),
             .range = light.AttenEnd.valueAt(0, 0)});
    }
}

} // namespace

LWObject GatherM2ForLW(const Attachment& root, const Model& model, const LWPaths& paths,
                       const ExportOptions& options, LWScene& scene)
{
    Gatherer gatherer(paths, options);
    gatherer.addModel(model);
    if (root.displayable())
        Log("Att Model found.");
    for (const Attachment* node : NodesWithModels(root)) {
        // `addModel` has already taken the main model, and a node without a parent has no siblings
        // for `addAttached` to count.
        if (node->model() != &model && node->parent())
            gatherer.addAttached(*node);
    }

    LWObject object = gatherer.take();
    if (options.lightwave.bones)
        GatherBones(scene, model, object.layers.front(), options.initPoseOnly);
    // Has to follow the bones: with `scene.bones` still empty, each light would be tied to the
    // object.
    if (options.lightwave.lights)
        GatherLights(scene, model, options.initPoseOnly);
    return object;
}

} // namespace lumbrix
