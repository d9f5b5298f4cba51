// A model with its view and animation files: played, drawn and given to every exporter.

#include "export/fbx/modelexport_fbx.h"
#include "export/lightwave/modelexport_lwo.h"
#include "export/m3/modelexport_m3.h"
#include "export/model_info/model_info.h"
#include "export/modelexport_3ds.h"
#include "export/modelexport_ms3d.h"
#include "export/modelexport_obj.h"
#include "export/ogre/modelexport_ogre.h"
#include "export/x3d/modelexport_x3d.h"
#include "fuzz/workbench.h"
#include "sample/m2_builder.h"
#include "sample/models/effects.h"
#include "scene/labels.h"
#include "scene/model/model.h"
#include "scene/model/model_choices.h"
#include "scene/scene.h"

namespace lumbrix::fuzz {
namespace {

using namespace sample;

constexpr const char* ModelFile = "Creature\\Thing.m2";
// The order is that of the sections in an input. The animation file belongs to the sequence with
// id 4 in AnimatedModel, and the last file to that model's second view.
constexpr std::array FileList{ModelFile, "Creature\\Thing00.skin", "Creature\\Thing0004-00.anim",
                              "Creature\\Thing01.skin"};
// Limits the time for one input, since a changed model may list a great many animations.
constexpr int MostAnimationsPlayed = 3;

M2 StillModel()
{
    // The smallest model here, one textured quad, so that a mutation has few bytes to land on
    // besides the essential ones. ModelWithEmitters builds on it.
    M2 model{.textures = {{TinyTexture}}};
    model.add(Quad());
    return model;
}

M2 AnimatedModel()
{
    // Parts refer to each other by index, so their order matters: bone 1 hangs from bone 0 and
    // bone 2 from bone 1. The second sequence is external, which puts its keys into a file of
    // their own.
    M2 model{.textures = {{TinyTexture}, {.type = TextureType::Cape}},
             .sequences = {{.length = 200}, {.id = 4, .length = 300, .external = true}},
             .globalSequences = {100},
             .bones = {{.role = KeyBone::Root},
                       {.parent = 0, .pivot = AxisZ, .role = KeyBone::Head},
                       {.parent = 1, .pivot = AxisY, .billboard = true}},
             .colors = {{}},
             .transparency = {0.5f},
             .textureAnimations = {{}},
             .attachments = {{AttachmentPoint::Helmet, 1, AxisZ}},
             .events = {{}},
             .lights = {{.bone = 1, .attenuationStart = 1, .attenuationEnd = 6}},
             .cameras = {{.targetOffset = AxisZ}},
             .bounds = Quad()};
    // The first argument of `keys` is the sequence, and the last key falls on its length: 200 for
    // sequence 0, 300 for sequence 1. `globalKeys` counts the global sequences instead, whose only
    // one lasts 100.
    model.bones[0].rotation.keys(0, {{0, {}}, {200, Turn(AxisX, 90)}});
    model.bones[1].translation.keys(1, {{0, {}}, {300, AxisX}}, Interpolation::Hermite);
    model.bones[1].scale.globalKeys(0, {{0, {1, 1, 1}}, {100, {1, 2, 3}}});
    model.colors[0].opacity.keys(0, {{0, 1}, {200, 0.5f}});
    model.textureAnimations[0].translation.keys(0, {{0, {}}, {200, AxisX}});
    model.add(Quad().boundTo(1), {.color = 0, .transparency = 0, .textureAnimation = 0});
    model.add(Quad().boundTo(2), GlowPass(1));
    // A second view gives `setLOD(1)` in Run something to switch to.
    model.views.emplace_back().add(Quad());
    return model;
}

M2 ModelWithEmitters(std::uint32_t version)
{
    M2 model = StillModel();
    model.version = version;
    model.particles = {Flame(0, 0, {}, 1), Sparks(0, 0, AxisZ, 1, AxisX)};
    model.ribbons = {{.position = AxisY}};
    model.bones[0].translation.keys(0, {{0, {}}, {1000, AxisX}});
    return model;
}

std::vector<Bytes> Seeds()
{
    std::vector<Bytes> seeds;
    // The emitters are built for two format versions, so that both are among the starting inputs.
    for (const M2& model : {StillModel(), AnimatedModel(), ModelWithEmitters(M2::CameraVersion),
                            ModelWithEmitters(M2::LongParticleVersion)})
        seeds.push_back(JoinFiles(FileList, BuildM2(ModelFile, model)));
    return seeds;
}

void Play(Scene& scene, Model& model)
{
    // Falls between the keys of both sequences in AnimatedModel, 200 and 300 long, so that values
    // are interpolated, and beyond the end of its global sequence of 100.
    constexpr std::uint32_t Step = 130;

    // Draws the model as loaded before the bones, the bounds, the model's camera and its own
    // lights are switched on.
    DrawFrame(scene);
    model.showBones = model.showBounds = scene.useCamera = true;
    scene.lighting.lightType = LightType::ModelOnly;
    // A model without animations skips the loop, and one with ten plays the first three.
    for (int i = 0; i < std::min<int>(std::ssize(model.anims), MostAnimationsPlayed); ++i) {
        AnimationLabel(model.anims[i].animID, i);
        model.animPlayer->setAnim(i, 1);
        QueueNextAnimations(model, i, 1);
        model.animPlayer->play();
        scene.Tick(Step);
        DrawFrame(scene);
        model.animPlayer->prevFrame();
        // Set after the frame is drawn, so that the first round runs without a second animation or
        // closed hands and the later rounds start with them.
        model.animPlayer->secondaryAnim = model.animPlayer->mouthAnim = i;
        model.isChar = model.closeLHand = model.closeRHand = true;
    }
}

/// False when an exporter refuses the model.
bool Export(const Scene& scene, Model& model, const ExportOptions& options)
{
    const fs::path path = fs::path(ExportFolder) / "Thing.out";
    // Answers the exporters' question for a frame rate with the highest on offer, where the
    // program would ask its user.
    const auto highestRate = [](int max, const std::string&) { return std::to_string(max); };
    const std::function<void()> exporters[] = {
        [&] { ExportM2toOBJ(model, path, options); },
        [&] { ExportM2to3DS(model, path, options); },
        [&] { ExportM2toMS3D(model, scene.root, path, options); },
        [&] { ExportM2toLWO(scene.root, model, path, options); },
        [&] { ExportM2toX3D(model, path, options, highestRate); },
        [&] { ExportM2toXHTML(model, path, options, highestRate); },
        [&] { ExportM2toOgreXml(model, path, options); },
        [&] { ExportM2toM3(model, path, options); },
        [&] { ExportM2toFBX(model, path, options, ""); },
        [&] { ExportModelInfo(model, path); },
    };
    // Counting runs every exporter even after one has refused, where `all_of` would stop at the
    // first refusal. Succeeds turns only a `std::runtime_error` into a refusal; other exceptions
    // pass through.
    return std::ranges::count_if(exporters, Succeeds) == std::ssize(exporters);
}

bool Run(ByteView input)
{
    // Has to come before the loading below, which finds the files by name.
    InstallFiles(FileList, input);
    Scene scene;
    // A sky box is the one kind of model that may be drawn from a display list.
    scene.drawSky = scene.LoadSky(ModelFile);
    Attachment* node = scene.LoadModel(ModelFile);
    if (!node)
        return false;
    Model& model = *node->model();
    // Hangs the same model on its own helmet point, if it has one, so that a child is drawn and
    // the exporters that take `scene.root` meet it too.
    if (model.attachment(AttachmentPoint::Helmet))
        node->addModelChild(ModelFile, static_cast<int>(AttachmentPoint::Helmet));
    Play(scene, model);

    // The input's size chooses the export options, so the same input always takes the same path:
    // an even size exports animations, an odd one the initial pose.
    const bool posed = input.size() % 2 == 0;
    const bool exported =
        Export(scene, model,
               {.initPoseOnly = !posed,
                .x3d = {.animation = posed},
                .m3 = {.anims = {0, 1}, .animNames = {"Stand", "Walk"}, .latestContent = !posed}});
    // Changed only after the exports, which therefore work on the view that was loaded first.
    model.setLOD(1);
    DrawFrame(scene);
    return exported;
}

} // namespace

const Target ModelTarget{"model", Format::Records, Seeds, Run};

} // namespace lumbrix::fuzz
