#pragma once

// What the mouse and the held keys do to the scene.

#include "data/vector.h"

#include <cstdint>

namespace lumbrix {

class Model;
class Scene;

struct MouseState {
    int x = 0, y = 0;
    bool left = false, middle = false, right = false;
    bool shift = false, control = false, alt = false;
};

/// Turns, pans and zooms a model, or flies through a world object or over a tile.
class MouseNavigation {
public:
    explicit MouseNavigation(Scene& steered) : scene(steered) {}

    void press(const MouseState& mouse);
    void drag(const MouseState& mouse);
    /// One notch of the wheel is a rotation of 120.
    void wheel(const MouseState& mouse, int rotation);

private:
    void dragModel(Model& model, const MouseState& mouse);
    void fly(Vector3& position, Vector3& rotation, const MouseState& mouse);

    Scene& scene;
    int lastX = 0, lastY = 0;
    /// The model's at the last press.
    Vector3 startRot, startPos;
};

struct HeldKeys {
    // The numeric keypad steers the camera.
    bool forward = false, back = false;
    bool turnLeft = false, turnRight = false;
    bool reset = false;
    bool strafeLeft = false, strafeRight = false;
    // The arrows turn the model and walk it.
    bool left = false, right = false;
    bool up = false, down = false;
};

/// One step of the camera, and as much movement of the model as fits into the time.
void MoveByKeys(Scene& scene, const HeldKeys& keys, std::uint32_t milliseconds);

} // namespace lumbrix
