/*
 * Feeds pointer positions, wheel steps and held keys to the navigation code and measures how far
 * the model, the world object or the eye moves. The mouse keeps its last position between calls,
 * so a drag is measured from the press or drag before it. Keypad moves are judged by where a red
 * square appears in the picture.
 */
#include "scene/navigation.h"
#include "scene/world/wmo.h"
#include "scene_fixture.h"
#include "support/math_matchers.h"

namespace lumbrix::test {
namespace {

using NavigationTest = SceneTest;

TEST_F(NavigationTest, DraggingTurnsPansAndZoomsAModel)
{
    // Plain panning moves 0.01 per pixel with y reversed, so {20, 40} gives {0.2, -0.4}. The
    // player's speed scales turns and pans alike. Shift makes the pan a tenth as long, and all
    // three keys together make it fifty times as long.
    const struct {
        const char* what;
        MouseState to;
        float playerSpeed;
        Vector3 moved;
        Vector3 turned;
    } cases[] = {
        {"turn", {.x = 20, .y = 40, .left = true, .control = true}, 0.5f, {}, {20, 10, 0}},
        {"pan", {.x = 20, .y = 40, .right = true}, 1, {0.2f, -0.4f, 0}},
        {"slow pan", {.x = 20, .y = 40, .right = true}, 0.5f, {0.1f, -0.2f, 0}},
        {"shift", {.x = 20, .y = 0, .right = true, .shift = true}, 1, {0.02f, 0, 0}},
        {"all keys",
         {.x = 20, .y = 0, .right = true, .shift = true, .control = true, .alt = true},
         1,
         {10}},
        {"zoom", {.x = 0, .y = 40, .middle = true}, 1, {0, 0, 2}},
        {"walk", {.x = 0, .y = 24, .middle = true, .alt = true}, 1, {0, 0, 1}},
    };
    Model& model = show(SquareModel("Red"));
    MouseNavigation mouse(scene);
    for (const auto& c : cases) {
        scene.ResetView();
        const Vector3 pos = model.pos, rot = model.rot;
        model.animPlayer->speed = c.playerSpeed;
        // Pressing at 0, 0 makes each target position also the distance dragged.
        mouse.press({});
        // Only where the pointer ends up counts, not how many events took it there.
        mouse.drag(c.to);
        mouse.drag(c.to);
        EXPECT_THAT(model.pos - pos, IsNear(c.moved)) << c.what;
        EXPECT_THAT(model.rot - rot, IsNear(c.turned)) << c.what;
    }
}

TEST_F(NavigationTest, TheWheelZoomsAndWithAltWalksTheModel)
{
    Model& model = show(SquareModel("Red"));
    // Without rotation the walk goes along x. A wheel step of 120 is one unit, so 240 zooms by -2.
    model.pos = model.rot = {};
    MouseNavigation mouse(scene);
    mouse.wheel({}, 240);
    mouse.wheel({.alt = true}, 120);
    EXPECT_THAT(model.pos, IsNear({1, 0, -2}));
}

TEST_F(NavigationTest, DraggingFliesThroughAWorldObject)
{
    install({});
    scene.LoadWMO("Missing.wmo");
    const WMO& wmo = *scene.wmo();
    MouseNavigation mouse(scene);
    mouse.press({});
    mouse.drag({.x = 450, .y = 150, .left = true});
    EXPECT_THAT(wmo.viewRotation, IsNear({90, 30, 0}));
    // Ten pixels up from the last drag are 10 units along the view. At 30 degrees that is 10 * cos
    // 30 = 8.6603 across and 10 * sin 30 = 5 up.
    mouse.drag({.x = 450, .y = 140, .right = true});
    EXPECT_THAT(wmo.viewPosition, IsNear({-8.6603f, 5, 0}, 0.001f));
    mouse.drag({.x = 450, .y = 160, .left = true, .right = true});
    EXPECT_NEAR(wmo.viewPosition.y, 25, 0.001f);
}

TEST_F(NavigationTest, TheArrowsTurnAndWalkTheModelInTime)
{
    sample::M2 walker = SquareModel("Red");
    walker.sequences[0].moveSpeed = 8;
    Model& model = show(walker);
    model.pos = model.rot = {};

    MoveByKeys(scene, {.up = true}, 700);
    EXPECT_THAT(model.pos, IsNear({5, 0, 0}));
    MoveByKeys(scene, {.right = true}, 700);
    // 700 ms turn the model by 100 degrees, and the angle wraps: 0 - 100 becomes 260, and 260 +
    // 200 below becomes 100.
    EXPECT_FLOAT_EQ(model.rot.y, 260);
    MoveByKeys(scene, {.left = true}, 1400);
    EXPECT_FLOAT_EQ(model.rot.y, 100);
}

TEST_F(NavigationTest, TheKeypadMovesTheEye)
{
    show(SquareModel("Red"));
    const auto squareAfter = [this](HeldKeys keys) {
        // Resets the eye so that the measurements do not add up. The time passed is 0 throughout,
        // so the keypad moves by a step per call, not per millisecond.
        MoveByKeys(scene, {.reset = true}, 0);
        for (int tick = 0; tick < 10; ++tick)
            MoveByKeys(scene, keys, 0);
        return FindColour(picture(), Red);
    };
    EXPECT_NEAR(squareAfter({.forward = true}).width(), 40, 1);
    EXPECT_NEAR(squareAfter({.back = true}).width(), 24, 1);
    EXPECT_NEAR(squareAfter({.strafeLeft = true}).centreX(), Middle + 15, 1);
    EXPECT_NEAR(squareAfter({.turnRight = true}).centreX(), Middle - 21, 1);

    scene.camera.Reset();
    // A full turn and a quarter in small steps, which would show errors that add up. The right
    // vector must stay square to dir.
    for (int degree = 0; degree < 450; ++degree)
        scene.camera.Rotate(1);
    EXPECT_THAT(scene.camera.dir, IsNear({-1, 0, 0}));
    EXPECT_THAT(scene.camera.right, IsNear({0, 0, -1}));
}

} // namespace
} // namespace lumbrix::test
