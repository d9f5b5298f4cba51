#include "bench/bench.h"
#include "bench/installation.h"
#include "bench/measure.h"
#include "export/fbx/modelexport_fbx.h"
#include "export/m3/modelexport_m3.h"
#include "export/modelexport_3ds.h"
#include "export/modelexport_obj.h"
#include "export/x3d/modelexport_x3d.h"
#include "sample/models/large_model.h"
#include "scene/model/model.h"
#include "scene/video.h"

namespace lumbrix::bench {
namespace {

/// The large model, loaded from a game of its own.
class Subject {
public:
    explicit Subject(const sample::ModelSize& size = {})
        : archives(sample::OpenGame(Install(
              "export", [&](sample::Game& game) { game.addFiles(sample::BuildLargeModel(size)); })))
    {
        Require(videoSettings.context() || videoSettings.StartWindowless(64, 64), "a GL context");
        model = std::make_unique<Model>(sample::LargeModel, true);
        Require(model->ok && model->textureAt(0).loaded(), "the model");
    }

    const ArchiveSet archives;
    std::unique_ptr<Model> model;
};

using Export = std::function<void(Model&)>;

void CompareWithAssimp(const std::string& label, const std::string& format, const Export& write)
{
    const Subject subject;
    ExportM2toOBJ(*subject.model, "source.obj", {});
    RunProgram({"assimp", "export", "source.obj", "source.assbin"}, ".");
    CompareTimes(
        {"Export 21,000 triangles as " + label, "assimp export", 1}, [&] { write(*subject.model); },
        [&] {
            RunProgram({"assimp", "export", "source.assbin", "theirs." + format, "-f" + format},
                       ".");
        });
}

void CompareTimePerKey(const std::string& label, const Export& write)
{
    // The mesh is small, or its share would hide how the time for the keys grows.
    const auto secondsPerAnimation = [&](int animations) {
        const Subject subject({.triangles = 1000, .animations = animations});
        return SecondsOf([&] { write(*subject.model); }) / animations;
    };
    CompareOwnTimes(
        {label + " keys, per animation of 150", "per animation of 15", 1.5},
        [&] { return secondsPerAnimation(150); }, [&] { return secondsPerAnimation(15); });
}

const Benchmark obj("export/obj", [] {
    CompareWithAssimp("OBJ", "obj", [](Model& model) { ExportM2toOBJ(model, "ours.obj", {}); });
});

const Benchmark studio("export/3ds", [] {
    CompareWithAssimp("3DS", "3ds", [](Model& model) { ExportM2to3DS(model, "ours.3ds", {}); });
});

const Benchmark x3d("export/x3d", [] {
    CompareWithAssimp("X3D", "x3d", [](Model& model) { ExportM2toX3D(model, "ours.x3d", {}, {}); });
});

const Benchmark fbx("export/fbx", [] {
    CompareWithAssimp("FBX", "fbx", [](Model& model) {
        ExportM2toFBX(model, "ours.fbx", {}, "no such animation");
    });
    CompareTimePerKey("FBX", [](Model& model) { ExportM2toFBX(model, "ours.fbx", {}, ""); });
});

const Benchmark m3("export/m3", [] {
    CompareTimePerKey("M3", [](Model& model) {
        ExportOptions options;
        for (int anim = 0; anim < std::ssize(model.anims); ++anim) {
            options.m3.anims.push_back(anim);
            options.m3.animNames.emplace_back("Sway");
        }
        ExportM2toM3(model, "ours.m3", options);
    });
});

} // namespace
} // namespace lumbrix::bench
