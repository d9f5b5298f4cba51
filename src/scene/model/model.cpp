/*
 * Loads an M2 model with its view, textures and animation player, and finds the texture for an
 * index. The constructor runs `load`, which fills the inherited `ModelData`, sets up the rest pose
 * and textures from it, then has `setLOD` read view 0. `files` has to live as long as the parsed
 * data, which points into its bytes. `textures`, `TextureList` and `specialTextures` share one
 * index.
 */
#include "scene/model/model.h"

#include "data/mpq.h"
#include "data/tables.h"
#include "platform/archive_name.h"
#include "platform/log.h"
#include "scene/load_observer.h"
#include "scene/model/model_buffers.h"
#include "scene/video.h"

namespace lumbrix {

struct ModelFiles {
    /// Sequences may share a file, which is then read once.
    ByteView openAnimFile(const std::string& name)
    {
        // A file that is at its end on opening gives an empty view and is not kept, so the next
        // request tries again. Map entries keep their address, so views handed out earlier stay
        // valid as more files are added.
        if (!animFiles.contains(name)) {
            MPQFile file(name);
            if (file.isEof())
                return {};
            CurrentLoadObserver().OnFileOpened(name);
            animFiles.emplace(name, std::move(file));
        }
        return animFiles.at(name).bytes();
    }

    MPQFile model;
    std::map<std::string, MPQFile> animFiles;
};

namespace {

constexpr const char* ArmorReflection = "Item\\ObjectComponents\\Weapon\\ArmorReflect4.BLP";

/// Gives the camera of a cinematic its place in the world.
void PlaceCamera(ModelCamera& camera, const std::string& modelName)
{
    Log("Trying Camera DB...");
    const std::string listedName = WithoutExtension(modelName) + ".mdx";
    Log("ModelName: {}", listedName);

    Vector3 place;
    if (const auto record = camcinemadb.findByCamModel(listedName)) {
        Log("Setting variables..");
        place = {record->getFloat(CinematicCameraDB::X), record->getFloat(CinematicCameraDB::Y),
                 record->getFloat(CinematicCameraDB::Z)};
        camera.WorldRotation = record->getFloat(CinematicCameraDB::Facing);
    } else {
        Log("DBFilesClient/CinematicCamera.dbc not found.");
    }
    Log("WorldPos: {:f}, {:f}, {:f}", place.x, place.y, -place.z);
    Log("WorldRot: {:f}", camera.WorldRotation);
    // A record at (1, 2, 3) gives the offset (1, -3, -2). Without a record, `place` keeps its
    // initial value and the camera its rotation.
    camera.WorldOffset = {place.x, -place.z, -place.y};
}

} // namespace

std::string ModelFileName(std::string_view name)
{
    return WithoutExtension(name) + ".m2";
}

Model::Model(const std::string& fileName, bool forceAnim) : ManagedItem(fileName)
{
    if (fileName.empty())
        return;
    modelName = ModelFileName(fileName);
    try {
        // `load` sets `ok` only after `ReadModel` has returned, so a file that fails to parse
        // leaves it false. Exceptions other than the two caught below leave the constructor.
        load(forceAnim);
    } catch (const ModelTooOld& error) {
        LogLine(error.what());
        CurrentLoadObserver().OnModelTooOld(modelName);
    } catch (const FormatError& error) {
        LogLine(error.what());
    }
}

Model::~Model()
{
    if (ok)
        CurrentLoadObserver().OnModelDropped();
}

void Model::load(bool forceAnim)
{
    files = std::make_unique<ModelFiles>();
    files->model.openFile(modelName);
    CurrentLoadObserver().OnFileOpened(modelName);
    ModelData::operator=(
        ReadModel(modelName, files->model.bytes(),
                  [this](const std::string& animName) { return files->openAnimFile(animName); }));

    ok = showModel = true;
    showParticles = hasParticles;
    animated = forceAnim || isAnimated();
    if (animated && !anims.empty())
        animPlayer = std::make_unique<AnimPlayer>(anims);
    if (hasCamera && ContainsNoCase(modelName, "Cameras\\"))
        PlaceCamera(cam, modelName);

    vertices.resize(origVertices.size());
    normals.resize(origVertices.size());
    std::ranges::transform(origVertices, vertices.begin(), &ModelVertex::pos);
    std::ranges::transform(origVertices, normals.begin(), &ModelVertex::normal);
    if (animated && !vertices.empty() && videoSettings.supportVBO &&
        videoSettings.supportDrawRangeElements) {
        buffers = std::make_unique<ModelBuffers>(origVertices);
    }

    // The rest pose, `animated` and the textures have to be settled before `setLOD`: for a static
    // model it records `drawModel`, and later changes do not reach that list.
    loadTextures();
    if (header.nViews > 0)
        setLOD(0);
}

void Model::loadTextures()
{
    textures.resize(textureDefs.size());
    for (std::size_t i = 0; i < textures.size(); ++i) {
        if (textureDefs[i].type == TextureType::File)
            textures[i] = TextureRef(TextureList[i]);
    }
    if (useReplaceTextures[TextureType::ArmorReflect])
        replaceTextures[TextureType::ArmorReflect] = TextureRef(ArmorReflection);
}

void Model::setLOD(int index)
{
    // For "Foo.m2" and index 0 this is "Foo00.skin".
    const std::string viewName = fmt::format("{}{:02}.skin", WithoutExtension(modelName), index);
    const MPQFile file(viewName);
    CurrentLoadObserver().OnFileOpened(viewName);
    try {
        // When `ReadModelView` throws, the assignment has not begun, so the old view, `lodName`
        // and display list stay together.
        ModelView::operator=(ReadModelView(file.bytes(), *this, videoSettings.useEnvMapping));
    } catch (const FormatError&) {
        Log("Error: Unable to load Lods: [{}]", viewName);
        return;
    }
    lodName = viewName;
    if (!animated)
        dlist = CompileList([this] { drawModel(); });
}

const TextureRef& Model::ownTextureAt(int index) const
{
    // Static because the caller gets a reference, which has to outlive the call.
    static const TextureRef none;
    return IndexOrNone(index, textures) < 0 ? none : textures[index];
}

const TextureRef& Model::textureAt(int index) const
{
    const bool replaceable =
        IndexOrNone(index, specialTextures) >= 0 && specialTextures[index] != TextureType::None;
    // A replaceable texture gives its type's slot as it stands, with no fallback to the model's
    // own file.
    return replaceable ? replaceTextures[specialTextures[index]] : ownTextureAt(index);
}

void Model::renameTexture(TextureType type, const std::string& newName)
{
    // The position found in `specialTextures` is also the index into `TextureList`. Only the name
    // changes; the entry in `textures` stays.
    if (const auto found = std::ranges::find(specialTextures, type); found != specialTextures.end())
        TextureList[found - specialTextures.begin()] = newName;
}

} // namespace lumbrix
