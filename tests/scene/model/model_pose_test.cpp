/*
 * Poses small built models and checks where bones, vertices, normals, lights and attachment points
 * end up. Calling update moves the time on, and drawing then works out the bones that carry the
 * rest. Some tests read the model's fields, others the picture it draws.
 */
#include "model_fixture.h"
#include "platform/scope_exit.h"

namespace lumbrix::test {
namespace {

using namespace sample;
using testing::ElementsAre;

using ModelPose = ModelTest;

/// In sequence s at time t, a bone with these keys stands at x = 1000 s + t from its parent.
Track<Vector3> Clockwork(int sequences)
{
    Track<Vector3> track;
    // Sequence 1 runs from 1000 to 2000, so at t = 250 it reads 1250: the thousands tell the
    // sequence, the rest the time.
    for (int s = 0; s < sequences; ++s)
        track.keys(s, {{0, AxisX * (1000.0f * s)}, {1000, AxisX * (1000.0f * (s + 1))}});
    return track;
}

std::vector<long> Readings(const Model& model)
{
    std::vector<long> readings;
    for (const Bone& bone : model.bones)
        readings.push_back(std::lround(bone.transPivot.x));
    return readings;
}

TEST_F(ModelPose, BonesCarryVerticesNormalsAndLights)
{
    M2 m2{.bones = {{}, {.parent = 0, .pivot = {1, 0, 0}}, {.parent = 1, .pivot = {3, 0, 0}}},
          .lights = {{.bone = 1, .position = {2, 0, 0}}}};
    // At 500 the root is halfway, 5 along the file's z. Vertex {2, 0, 0} is 1 from bone 1's pivot;
    // the scale makes that 2, the turn points it along y and the root lifts it to {1, 2, 5}, which
    // is {1, 5, -2} in the program's axes.
    m2.bones[0].translation.keys(0, {{0, {}}, {1000, {0, 0, 10}}});
    m2.bones[1].rotation.keys(0, {{0, {}}, {500, Turn(AxisZ, 90)}});
    m2.bones[1].scale = Vector3{2, 1, 1};
    // The normal of length 3 must come out with length 1. The second vertex is shared evenly by
    // bones 0 and 1 and lands midway, at {1.5, 5, -1}. The last has no weights and stays where it
    // was.
    m2.add({.vertices = {{{2, 0, 0}, AxisX * 3, {}, Between(1, 1, 0)},
                         {{2, 0, 0}, AxisX, {}, Between(0, 1, 0.5f)},
                         {{2, 0, 0}, AxisX, {}, Between(2, 2, 0)},
                         {{2, 0, 0}, {}, {}, {.weights = {}}}},
            .triangles = {0, 1, 2}});
    const auto model = load(m2);
    model->update(500);
    model->draw();

    // The file's y is the program's -z. A bone without rotation keys turns no normal.
    const Vector3 turned{1, 5, -2};
    EXPECT_THAT(model->vertices, ElementsAre(IsNear(turned, 1e-3f), IsNear({1.5f, 5, -1}, 1e-2f),
                                             IsNear(turned, 1e-3f), Vector3{2, 0, 0}));
    EXPECT_THAT(model->normals,
                ElementsAre(IsNear({0, 0, -1}, 1e-3f), IsNear({0.707f, 0, -0.707f}, 1e-2f),
                            IsNear({1, 0, 0}), Vector3()));
    EXPECT_THAT(model->bones[2].transPivot, IsNear({1, 5, -4}, 1e-3f));
    EXPECT_THAT(model->lights[0].tpos, IsNear(turned, 1e-3f));
}

TEST_F(ModelPose, FollowsThePlayListOrTheGlobalClock)
{
    const auto model = load({.sequences = {{}, {}}, .bones = {{.translation = Clockwork(2)}}});
    model->animPlayer->setAnim(0, 1);
    model->animPlayer->addAnim(1, 1);
    model->animPlayer->play();
    // This uses up sequence 0, so the next update stands at 250 in sequence 1.
    model->update(1000);
    model->update(250);
    model->draw();
    EXPECT_THAT(Readings(*model), ElementsAre(1250));

    const auto clock = Override(globalTime, 7040);
    model->useGlobalClock = true;
    // No update comes before this, so draw itself reads the clock: 7040 wraps to 40, still in
    // sequence 1.
    model->draw();
    EXPECT_THAT(Readings(*model), ElementsAre(1040));
}

TEST_F(ModelPose, OverlaysDriveTheirKeyBones)
{
    M2 m2{.sequences = {{}, {.id = 1}, {.id = 2}, {.id = 15}}, .bones = {}};
    using enum KeyBone;
    for (const KeyBone role : {Root, ArmL, SpineLow, Waist, Jaw, RThumb, LThumb, Breath, Wheel8})
        m2.bones.push_back({.role = role, .translation = Clockwork(4)});
    const auto model = load(m2);
    AnimPlayer& player = *model->animPlayer;
    player.secondaryAnim = 1;
    model->closeRHand = true;
    model->update(10);

    model->draw();
    // Without isChar the secondary sequence drives Root, ArmL, SpineLow, Jaw and Wheel8, and
    // closeRHand changes nothing.
    EXPECT_THAT(Readings(*model), ElementsAre(1010, 1010, 1010, 10, 1010, 10, 10, 10, 1010));

    model->isChar = true;
    player.secondaryBones = 4;
    player.mouthAnim = 2;
    model->draw();
    // For a character with secondaryBones at 4, Root and SpineLow return to the main sequence. The
    // jaw shows mouthAnim at time 0, and the right thumb shows sequence 3, whose id is 15, at time
    // 1.
    EXPECT_THAT(Readings(*model), ElementsAre(10, 1010, 10, 10, 2000, 3001, 10, 1010, 1010));
}

TEST_F(ModelPose, WithoutSequencesOrAnimationItIsTheRestPose)
{
    M2 m2 = Textured();
    m2.add(Quad(), {RedTexture});
    const auto still = load(m2, false);
    m2.sequences.clear();
    m2.bones[0].translation.keys(0, {{0, {0, 0, 9}}});
    const auto resting = load(m2);

    EXPECT_FALSE(still->animated);
    for (Model* model : {still.get(), resting.get()}) {
        model->update(100);
        EXPECT_EQ(FindColour(Picture(*model), Red).count, 32 * 32);
        EXPECT_EQ(model->vertices.at(0), model->origVertices.at(0).pos);
    }
}

TEST_F(ModelPose, BillboardFacesTheViewer)
{
    M2 m2 = Textured();
    m2.bones[0].billboard = true;
    m2.add(Quad(), {QuadrantsTexture});
    const auto model = load(m2);

    const Image front = Picture(*model);
    // Two empty pictures would also look alike, so one quadrant is checked first.
    EXPECT_THAT(front.at(24, 24), IsColour(Red));
    EXPECT_THAT(Picture([&] {
                    glRotatef(90, 0, 1, 0);
                    glRotatef(40, 1, 0, 0);
                    model->draw();
                }),
                LooksLike(front));
}

TEST_F(ModelPose, AttachmentPointFollowsItsBone)
{
    M2 m2 = Textured();
    m2.bones[0].rotation = Turn(AxisX, 90);
    m2.attachments = {{AttachmentPoint::Helmet, 0, {0, 0.5f, 0}}};
    m2.add(Quad(0.25f, 0.25f), {RedTexture});
    const auto model = load(m2);

    const Patch attached = FindDrawn(Picture([&] {
        model->animate(0);
        // Back is not among the attachments, so this call must leave the matrix alone. The bone's
        // turn brings the helmet point from the file's y to its z, which is up: half a unit is 16
        // pixels, and 32 - 16 = 16.
        model->setupAtt(AttachmentPoint::Back);
        model->setupAtt(AttachmentPoint::Helmet);
        model->draw();
    }));
    EXPECT_EQ(attached.centreX(), 32);
    EXPECT_EQ(attached.centreY(), 16);
}

} // namespace
} // namespace lumbrix::test
