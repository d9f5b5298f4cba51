/*
 * Checks what the exporters share: the geometry gathered from the attachment tree, the names of
 * texture files and the logged settings. The tests build sample models, load them through the
 * SceneTest fixture and call the shared functions directly, without exporting a model file.
 * Expected places come from OpenGL's own matrix, noted while the scene draws.
 */
#include "export/export_geometry.h"
#include "export/export_options.h"
#include "export/export_textures.h"
#include "platform/image_file.h"
#include "scene/scene_fixture.h"
#include "support/log_capture.h"
#include "support/math_matchers.h"

namespace lumbrix::test {
namespace {

using testing::Contains;
using testing::Field;
using testing::HasSubstr;

class ExportCommon : public SceneTest {};

/// Notes the matrix that the tree draws it with.
struct Probe : Displayable {
    // The transposed query delivers the matrix row by row, which fills `m` from its first element
    // on.
    void draw() override { glGetFloatv(GL_TRANSPOSE_MODELVIEW_MATRIX, &placement.m[0][0]); }

    Matrix placement;
};

TEST_F(ExportCommon, WhatHangsInTheTreeIsGatheredWhereItIsDrawn)
{
    sample::M2 model = SquareModel("Red");
    model.bones[0].rotation = sample::Turn(sample::AxisX, 70);
    model.attachments = {{.id = AttachmentPoint::Helmet, .position = {0, 1, 2}}};
    show(model);
    const int point = static_cast<int>(AttachmentPoint::Helmet);
    Attachment* const child =
        scene.curAttachment()->addModelChild("Shown.m2", point, 0, 2, 30, {1, 0, 0});
    child->rot = {30, 40, 50};

    // Hangs below the child at no attachment point, so the matrix at its draw is the one to hold
    // the child's vertices against.
    const auto& probe = dynamic_cast<Probe&>(
        *child->addChild(std::make_unique<Probe>(), Attachment::NoPoint)->displayable());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    scene.root.draw();

    const ExportMesh posed = InitCommon(scene.root, false);
    ASSERT_EQ(posed.groups.size(), 2u);
    for (const Vector3& vertex : child->model()->vertices) {
        EXPECT_THAT(posed.vertices,
                    Contains(Field(&ExportVertex::position,
                                   IsNear(probe.placement.transformPoint(vertex)))));
    }

    // At rest the bone's 70 degrees leave no trace: the point {0, 1, 2} lies at {0, 2, -1} in the
    // view's axes, and the offset {1, 0, 0} at scale 2 adds {2, 0, 0}.
    EXPECT_THAT(PlacementOf(*child, true).transformPoint({}), IsNear({2, 2, -1}));
    child->model()->showGeosets[0] = false;
    EXPECT_EQ(InitCommon(scene.root, true).faceCount(), 2u);
}

TEST_F(ExportCommon, EveryTextureGetsAFileOfItsOwnInsideTheFolder)
{
    sample::M2 description = SquareModel("Red");
    description.textures.push_back({"Other\\red.blp"});
    description.textures.push_back({"../../up\n.blp"});
    description.textures.push_back({"nameless"});
    // SquareModel's own quad comes first, so five passes are drawn, with textures 0, 1, 0, 2 and
    // 3.
    for (const int texture : {1, 0, 2, 3})
        description.add(sample::Quad(), {.texture = texture});
    const Model& model = show(description);

    TextureFiles files;
    std::vector<fs::path> paths;
    for (const DrawnPass& drawn : DrawnPasses(model))
        paths.push_back(files.save(model, drawn.pass, drawn.index, "."));
    // Names that differ only in case get a number, a texture used again keeps its file, and
    // separators and line breaks become underscores. The 004 fits the fifth pass counted from 0,
    // not texture 3.
    EXPECT_THAT(paths, testing::ElementsAre("./Red.tga", "./red_2.tga", "./Red.tga",
                                            "./.._.._up_.tga", "./Shown_Image_004.tga"));
    EXPECT_THAT(LoadImage("Red.tga", ImageFormat::Tga).value().at(0, 0), IsPixel(Red));
    EXPECT_THAT(LoadImage("red_2.tga", ImageFormat::Tga).value().at(0, 0), IsPixel(White))
        << "a missing texture";
}

TEST_F(ExportCommon, TheLogNamesThePoseOfTheSelectedModelWhileTheShownOnePlays)
{
    sample::M2 walker = SquareModel("Red");
    walker.sequences = {{}, {.id = 4}};
    walker.bones[0].translation.keys(1, {{0, {}}, {1000, {0, 1, 0}}});
    install({{"Still.m2", SquareModel("Green")}, {"Walker.m2", walker}});
    Model& walking = load("Walker.m2");
    // Loaded the way a world object loads its doodads.
    const Model still("Still.m2");
    ASSERT_TRUE(walking.animated && !still.animated);
    walking.animPlayer->setAnim(1, 0);
    walking.animPlayer->setFrame(250);

    const auto logOf = [&](const Model& shown) {
        const LogCapture log;
        LogExportSettings("OBJ", "Shown.m2", "shown.obj", {.selectedModel = &walking}, &shown);
        return log.text;
    };
    EXPECT_THAT(logOf(walking), HasSubstr("isAnimated: true, Current Anim: 1 ("));
    EXPECT_THAT(logOf(walking), HasSubstr("), Current Frame: 250"));
    // The selected model still makes this say true, while the shown one, which has no animation,
    // gives animation 0 and frame 0.
    EXPECT_THAT(logOf(still), HasSubstr("isAnimated: true, Current Anim: 0 ("));
    EXPECT_THAT(logOf(still), HasSubstr("), Current Frame: 0"));
}

} // namespace
} // namespace lumbrix::test
