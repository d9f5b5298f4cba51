/*
 * Turns mouse movement and held keys into changes of the model's placement, of the view of a world
 * object or tile, or of the free camera. A press must come before its drags, because it stores the
 * pointer and the model's placement. Turning and panning a model are computed afresh from that
 * start, while zooming and flying add up small steps and move the stored pointer along.
 */
#include "scene/navigation.h"

#include "scene/model/model.h"
#include "scene/scene.h"
#include "scene/world/map_tile.h"
#include "scene/world/wmo.h"

namespace lumbrix {
namespace {

constexpr float FullTurn = 360;

float SpeedFactor(const MouseState& mouse)
{
    // The factors multiply: Shift with Control gives 0.1 * 10 = 1, the plain speed, and Control
    // with Alt gives 500.
    return (mouse.shift ? 0.1f : 1) * (mouse.control ? 10 : 1) * (mouse.alt ? 50 : 1);
}

/// A model in slow motion is moved more finely too.
float SpeedFactor(const MouseState& mouse, const Model& model)
{
    return SpeedFactor(mouse) * (model.animPlayer ? model.animPlayer->speed : 1);
}

void MoveCamera(FreeCamera& camera, const HeldKeys& keys)
{
    constexpr float Step = 0.1f;
    constexpr float SideStep = 0.05f;
    constexpr float Turn = 1;

    if (keys.forward)
        camera.MoveForward(-Step);
    if (keys.back)
        camera.MoveForward(Step);
    if (keys.turnLeft)
        camera.Rotate(Turn);
    if (keys.turnRight)
        camera.Rotate(-Turn);
    // The reset comes before the strafes, so a strafe key held with it still shifts the camera
    // afterwards.
    if (keys.reset)
        camera.Reset();
    if (keys.strafeLeft)
        camera.Strafe(-SideStep);
    if (keys.strafeRight)
        camera.Strafe(SideStep);
}

} // namespace

void MouseNavigation::press(const MouseState& mouse)
{
    lastX = mouse.x;
    lastY = mouse.y;
    if (const Model* model = scene.model()) {
        startRot = model->rot;
        startPos = model->pos;
    }
}

void MouseNavigation::drag(const MouseState& mouse)
{
    if (WMO* wmo = scene.wmo())
        fly(wmo->viewPosition, wmo->viewRotation, mouse);
    else if (MapTile* tile = scene.adt())
        fly(tile->cameraPosition, tile->viewRotation, mouse);
    else if (Model* model = scene.model())
        dragModel(*model, mouse);
}

void MouseNavigation::wheel(const MouseState& mouse, int rotation)
{
    constexpr float Notch = 120;
    // Undoes the speed that the Alt key adds.
    constexpr float AlongViewDivisor = 50;

    if (const Model* model = scene.model()) {
        // One notch at speed 1 gives 1. With Alt it gives 50, which the division brings back to 1.
        const float amount = SpeedFactor(mouse, *model) / Notch * rotation;
        scene.Zoom(mouse.alt ? amount / AlongViewDivisor : amount, mouse.alt);
    }
}

void MouseNavigation::dragModel(Model& model, const MouseState& mouse)
{
    constexpr float DegreesPerPixel = 0.5f;
    constexpr float PixelsPerPan = 100;
    constexpr float PixelsPerZoom = 20;
    constexpr float PixelsPerWalk = 1200;

    const float speed = SpeedFactor(mouse, model);
    const float dx = lastX - mouse.x;
    const float dy = lastY - mouse.y;
    if (mouse.left) {
        // Measured from the press, so repeated drags do not add up: a pointer 40 pixels right of
        // it gives dx = -40 and a heading 20 degrees above the start.
        model.rot.x = startRot.x - dy * DegreesPerPixel;
        model.rot.y = startRot.y - dx * DegreesPerPixel;
    } else if (mouse.right) {
        model.pos.x = startPos.x - dx * speed / PixelsPerPan;
        model.pos.y = startPos.y + dy * speed / PixelsPerPan;
    } else if (mouse.middle) {
        scene.Zoom(dy * speed / (mouse.alt ? PixelsPerWalk : PixelsPerZoom), mouse.alt);
        // Zoom adds to the position, so movement that is already spent must not count again in the
        // next drag.
        lastY = mouse.y;
    }
}

/// `rotation` holds the heading in x and the pitch in y.
void MouseNavigation::fly(Vector3& position, Vector3& rotation, const MouseState& mouse)
{
    constexpr float PixelsPerDegree = 5;

    const float dx = (lastX - mouse.x) * SpeedFactor(mouse);
    const float dy = (lastY - mouse.y) * SpeedFactor(mouse);
    lastX = mouse.x;
    lastY = mouse.y;
    // Both buttons are tested first, since either single test would match as well.
    if (mouse.left && mouse.right) {
        position.y -= dy;
    } else if (mouse.left) {
        rotation.x -= dx / PixelsPerDegree;
        rotation.y -= dy / PixelsPerDegree;
    } else if (mouse.right) {
        rotation.x -= dx / PixelsPerDegree;
        const float heading = ToRadians(rotation.x);
        const float pitch = ToRadians(rotation.y);
        // With heading and pitch 0 the vector is (0, 0, 1), so a dy of 10 adds 10 to z.
        position += Vector3{-std::sin(heading) * std::cos(pitch), std::sin(pitch),
                            std::cos(heading) * std::cos(pitch)} *
                    dy;
    }
}

void MoveByKeys(Scene& scene, const HeldKeys& keys, std::uint32_t milliseconds)
{
    constexpr float MillisecondsPerDegree = 7;
    constexpr float MoveSpeedDivisor = 160;

    MoveCamera(scene.camera, keys);

    Model* model = scene.model();
    if (!model || !model->animPlayer)
        return;

    // At speed 1, 70 milliseconds turn the model by 10 degrees.
    float step = model->animPlayer->speed * milliseconds / MillisecondsPerDegree;
    if (keys.left || keys.right) {
        model->rot.y += keys.left ? step : -step;
        // One correction is enough for steps below a full turn. From the -90 of ResetView, a step
        // of 10 gives -80, which becomes 280.
        if (model->rot.y > FullTurn)
            model->rot.y -= FullTurn;
        else if (model->rot.y < 0)
            model->rot.y += FullTurn;
    }

    step *= model->anims[model->currentAnim()].moveSpeed / MoveSpeedDivisor;
    // An infinite or undefined step would spoil the model's position for good.
    if ((keys.up || keys.down) && std::isfinite(step))
        scene.Zoom(keys.up ? step : -step, true);
}

} // namespace lumbrix
