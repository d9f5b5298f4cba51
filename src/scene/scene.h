#pragma once

#include "platform/files.h"
#include "scene/attachment.h"
#include "scene/free_camera.h"
#include "scene/lights.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lumbrix {

class Background;
struct Image;
class MapTile;
class Model;
class WMO;

/// Yields the frames of a video one after the other, for ever; nothing when one cannot be read.
using FrameSource = std::function<std::optional<Image>()>;

/// What the 3D view shows, and how. It needs a current GL context from the first load until its
/// end, but no window.
class Scene {
public:
    static constexpr int ViewSlotCount = 4;
    static constexpr Vector3 DefaultBackgroundColour{71 / 255.0f, 95 / 255.0f, 121 / 255.0f};

    Scene();
    ~Scene();

    // What is shown is read from the trees, so it never dangles. At most one of the model, the
    // world object and the tile is there; the others are null.

    /// The root's own model when it has one, which is a mount; else that of its first child.
    Model* model() const;
    /// The node of `model()`.
    Attachment* curAttachment();
    WMO* wmo() const;
    MapTile* adt() const;
    Model* skyModel() const;

    /// Drops the model, world object or tile. The sky box and the background stay.
    void Clear();

    /// Replaces what is shown and returns the model's node. When the model does not load, nothing
    /// is shown and the result is null.
    Attachment* LoadModel(const std::string& fileName);
    /// Replaces what is shown, unless that is a world object already. No group is loaded yet.
    void LoadWMO(const std::string& fileName);
    /// Replaces what is shown; by nothing when the tile does not load.
    void LoadADT(const std::string& fileName);

    /// Replaces the sky box; by none, with the result false, when the model does not load.
    bool LoadSky(const std::string& fileName);
    void ClearSky();

    /// Shows a BMP, TGA, JPEG, PNG or AVI file behind the model and remembers it in
    /// `backgroundImage`. False, with nothing changed, when it cannot be read.
    bool LoadBackground(const fs::path& path);
    /// Shows a picture that has no file to remember.
    void ShowBackground(const Image& picture);

    /// Puts the model, if any, where it is seen whole.
    void ResetView();
    void ResetViewWMO(int group);
    /// Moves the model towards the eye, or else along the way it faces.
    void Zoom(float amount, bool alongView);
    /// Keeps the model's position and rotation and the field of view.
    void SaveView(int slot);
    /// Does nothing for a slot that was never saved.
    void LoadView(int slot);

    /// Advances `globalTime`, and the model and the sky as the model's player allows.
    void Tick(std::uint32_t milliseconds);

    /// Draws one frame into the current draw buffer. scene/frame_capture.h draws off screen.
    void Draw(int width, int height);

    /// Whoever keeps a pointer to a node or to its model subscribes to this.
    Attachment::DropSignal nodeDropped;
    Attachment root{&nodeDropped};
    Attachment sky{&nodeDropped};

    FreeCamera camera;
    Lighting lighting;
    Vector3 backgroundColour = DefaultBackgroundColour;
    bool drawBackground = false;
    bool drawSky = false;
    bool drawGrid = false;
    /// Looks through the model's own camera, if it has one.
    bool useCamera = false;

    /// Opens a video for `LoadBackground`; the source is empty when the file cannot be read.
    std::function<FrameSource(const fs::path&)> openVideo;

private:
    struct SavedView {
        Vector3 pos;
        Vector3 rot;
        float fov = 0;
    };

    void RenderModel(int width, int height);
    void RenderWorld(int width, int height);
    void RenderSkyBox();
    void RenderObjects();

    std::unique_ptr<Background> background;
    std::array<std::optional<SavedView>, ViewSlotCount> viewSlots;
};

} // namespace lumbrix
