// What the scene shows and from where. scene_drawing.cpp draws it.

#include "scene/scene.h"

#include "data/animated.h"
#include "data/settings.h"
#include "platform/image_file.h"
#include "platform/text.h"
#include "scene/background.h"
#include "scene/model/model.h"
#include "scene/video.h"
#include "scene/world/map_tile.h"
#include "scene/world/shaders.h"
#include "scene/world/wmo.h"

#include <algorithm>

namespace lumbrix {
namespace {

/// Where the shown model hangs from the root, which is the saddle when the root holds a mount.
constexpr int MainModelPoint = 0;

// Guards the index into `viewSlots`; 0 to 3 pass.
bool IsViewSlot(int slot)
{
    return slot >= 0 && slot < Scene::ViewSlotCount;
}

/// The offset and the distance at which a model of that radius fills the view.
Vector3 FramingPosition(float radius)
{
    constexpr float DropPerRadius = 0.5f;
    constexpr float LargestDrop = 50;
    constexpr float DistancePerRadius = 1.6f;
    constexpr float Nearest = 3;
    constexpr float Farthest = 64;

    // A radius of 10 gives a drop of 5 and a distance of 16. A radius of 1 is held at the nearest
    // distance, 3, and one of 100 at a drop of 50 and a distance of 64.
    return {0, std::clamp(-DropPerRadius * radius, -LargestDrop, LargestDrop),
            std::clamp(DistancePerRadius * radius, Nearest, Farthest)};
}

} // namespace

// Defined here because the header only declares Background, and its unique_ptr needs the whole
// type.
Scene::Scene() = default;

Scene::~Scene()
{
    // Runs before the members are destroyed, and still needs the GL context.
    ReleaseShaders();
}

Model* Scene::model() const
{
    // Whatever the root displays decides alone, so the children of a world object or tile are not
    // asked. The second test keeps `front` off an empty list.
    if (root.displayable() || root.children().empty())
        return root.model();
    return root.children().front()->model();
}

Attachment* Scene::curAttachment()
{
    if (!model())
        return nullptr;
    // A model that is not the root's own can only be the first child's, so there is a child here.
    return root.model() ? &root : root.children().front().get();
}

WMO* Scene::wmo() const
{
    return dynamic_cast<WMO*>(root.displayable());
}

MapTile* Scene::adt() const
{
    return dynamic_cast<MapTile*>(root.displayable());
}

Model* Scene::skyModel() const
{
    return sky.model();
}

void Scene::Clear()
{
    root.delChildren();
    root.setDisplayable(nullptr);
    // The model pane may have scaled a mount.
    root.scale = 1;
}

Attachment* Scene::LoadModel(const std::string& fileName)
{
    Clear();
    Attachment* node = root.addModelChild(fileName, MainModelPoint);
    // Finds the new model through `model()`, so it has to follow the loading; after a failed load
    // it does nothing.
    ResetView();
    return node;
}

void Scene::LoadWMO(const std::string& fileName)
{
    if (wmo())
        return;
    Clear();
    root.setDisplayable(std::make_unique<WMO>(fileName));
}

void Scene::LoadADT(const std::string& fileName)
{
    constexpr float EyeHeight = 50;

    InitShaders();
    Clear();
    auto tile = std::make_unique<MapTile>(fileName);
    if (!tile->ok)
        return;
    // The eye stands 50 above the highest point, but never below 50: a top of 120 gives 170, one
    // of -20 gives 50.
    tile->cameraPosition = {tile->baseX, std::max(0.0f, tile->root.boundsMax.y) + EyeHeight,
                            tile->baseZ};
    root.setDisplayable(std::move(tile));
}

bool Scene::LoadSky(const std::string& fileName)
{
    ClearSky();
    if (auto box = std::make_unique<Model>(fileName, false); box->ok)
        sky.setDisplayable(std::move(box));
    return skyModel() != nullptr;
}

void Scene::ClearSky()
{
    sky.delChildren();
    sky.setDisplayable(nullptr);
}

bool Scene::LoadBackground(const fs::path& path)
{
    FrameSource video;
    std::optional<Image> picture;
    if (const auto format = ImageFormatOf(path)) {
        picture = LoadImage(path, *format);
    } else if (openVideo && EndsWithNoCase(path.native(), ".avi") && IsFile(path)) {
        video = openVideo(path);
        // Reading the first frame also proves that the video can be read. The background then
        // receives the source already advanced to the second frame.
        picture = video ? video() : std::nullopt;
    }
    if (!picture)
        return false;

    background = std::make_unique<Background>(*picture, std::move(video));
    backgroundImage = path;
    drawBackground = true;
    return true;
}

void Scene::ShowBackground(const Image& picture)
{
    background = std::make_unique<Background>(picture);
    backgroundImage.clear();
    drawBackground = true;
}

void Scene::ResetView()
{
    constexpr float FacingTheEye = -90;

    Model* shown = model();
    if (!shown)
        return;
    const bool seenFromInside = shown->name.starts_with("Env") || Contains(shown->name, "SkyBox");
    shown->pos = seenFromInside ? Vector3{} : FramingPosition(shown->rad);
    shown->rot = {0, shown->name.starts_with("Item") ? 0 : FacingTheEye, 0};
}

void Scene::ResetViewWMO(int group)
{
    constexpr Vector3 FacingTheObject{-90, 0, 0};

    // The group is only compared, not used as an index. The comparison is signed, so a negative
    // group resets the view too.
    if (WMO* shown = wmo(); shown && group < std::ssize(shown->groups))
        shown->viewRotation = FacingTheObject;
}

void Scene::Zoom(float amount, bool alongView)
{
    Model* shown = model();
    if (!shown)
        return;
    if (!alongView) {
        // z is the distance from the eye, which drawing negates: 16 less an amount of 1 leaves 15.
        shown->pos.z -= amount;
        return;
    }
    const float pitch = ToRadians(shown->rot.x);
    const float heading = ToRadians(shown->rot.y);
    // With the heading of -90 and pitch of 0 that ResetView sets, the direction is (0, 0, -1), so
    // a positive amount lowers z just as above.
    shown->pos += Vector3{std::cos(heading) * std::cos(pitch), std::sin(pitch) * std::sin(heading),
                          std::sin(heading) * std::cos(pitch)} *
                  amount;
}

void Scene::SaveView(int slot)
{
    if (const Model* shown = model(); shown && IsViewSlot(slot))
        viewSlots[slot] = SavedView{shown->pos, shown->rot, videoSettings.fov};
}

void Scene::LoadView(int slot)
{
    Model* shown = model();
    if (!shown || !IsViewSlot(slot))
        return;
    if (const std::optional<SavedView>& view = viewSlots[slot]) {
        // The field of view lives in the global video settings, so loading a slot changes it for
        // whatever else reads them.
        videoSettings.fov = view->fov;
        shown->pos = view->pos;
        shown->rot = view->rot;
    }
}

void Scene::Tick(std::uint32_t milliseconds)
{
    // Goes on by the full time even while the player is paused; only the step for the trees is
    // held back.
    globalTime += milliseconds;

    float step = milliseconds;
    if (Model* shown = model()) {
        if (const auto& player = shown->animPlayer) {
            if (player->paused)
                step = 0;
            // Tested after the pause so that it overrides the 0, which lets a paused model advance
            // by single frames.
            if (player->stepping)
                step = player->takeFrameStep();
        }
        root.tick(step);
    }
    // The sky shares the model's step and so stops with it. Without a model it gets the full time.
    if (drawSky)
        sky.tick(step);
}

} // namespace lumbrix
