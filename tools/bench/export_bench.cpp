/*
 * Times the model exporters on a generated large model. OBJ, 3DS, X3D and FBX are held against the
 * assimp program exporting the same mesh, while FBX and M3 are also held against themselves with a
 * tenth of the animations. `Subjects` installs the game, ensures a GL context and loads the
 * models, and the two compare helpers take the exporter as a callable. Output goes to the working
 * folder, which the installation sets, so `Subjects` has to exist before anything is written.
 */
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

#include <deque>

namespace lumbrix::bench {
namespace {

/// A game of the large model in one or more sizes, each in a folder of its number.
class Subjects {
public:
    explicit Subjects(const std::vector<sample::ModelSize>& sizes)
        : archives(
              sample::OpenGame(Install("export", [&](sample::Game& game) { Add(game, sizes); })))
    {
        // An earlier benchmark in the same process may have left a context, which is then used
        // again.
        Require(videoSettings.context() || videoSettings.StartWindowless(64, 64), "a GL context");
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const Model& model = models.emplace_back(InFolder(i, sample::LargeModel), true);
            Require(model.ok && model.textureAt(0).loaded(), "the model");
        }
    }

    // Declared before the models, so the archives are open before the first model loads and close
    // after the last is destroyed.
    const ArchiveSet archives;
    // A deque keeps references to its elements valid as it grows, and never has to move a `Model`.
    std::deque<Model> models;

private:
    // Used both to write the files and to load the models, so the names agree. Textures get no
    // number: the sizes share them, and a later size replaces the same name. Other files of the
    // second size go under "1\".
    static std::string InFolder(std::size_t number, const std::string& name)
    {
        return name.ends_with(".blp") ? name : std::to_string(number) + "\\" + name;
    }

    static void Add(sample::Game& game, const std::vector<sample::ModelSize>& sizes)
    {
        sample::Files files;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            for (auto& [name, bytes] : sample::BuildLargeModel(sizes[i]))
                files[InFolder(i, name)] = std::move(bytes);
        }
        game.addFiles(files);
    }
};

using Export = std::function<void(Model&)>;

// `limit` is the share of assimp's time that ours may take: at 0.085, an assimp run of 100 ms
// leaves 8.5 ms.
void CompareWithAssimp(const std::string& label, const std::string& format, double limit,
                       const Export& write)
{
    // Ours takes a few milliseconds, whose best still varies by a half from run to run: the limits
    // allow for the slowest that a sound run gave.
    constexpr int ExportRounds = 25;
    Subjects subjects({sample::ModelSize()});
    Model& model = subjects.models.front();
    ExportM2toOBJ(model, "source.obj", {});
    // Converted once, outside the timing, so that the timed assimp run loads its own binary format
    // instead of parsing OBJ text.
    RunProgram({"assimp", "export", "source.obj", "source.assbin"}, ".");
    CompareTimes(
        {"Export 21,000 triangles as " + label, "assimp export", limit}, [&] { write(model); },
        [&] {
            RunProgram({"assimp", "export", "source.assbin", "theirs." + format, "-f" + format},
                       ".");
        },
        ExportRounds);
}

void CompareTimePerKey(const std::string& label, const Export& write)
{
    // The mesh is small, or its share would hide how the time for the keys grows.
    Subjects subjects(
        {{.triangles = 1000, .animations = 150}, {.triangles = 1000, .animations = 15}});
    // Dividing by the number of animations makes the two sizes comparable. If the time grows
    // linearly, both give about the same figure; a step that grew with the square would cost up to
    // ten times as much per animation at 150 as at 15.
    const auto secondsPerAnimation = [&](Model& model) {
        return SecondsOf([&] { write(model); }) / static_cast<double>(model.anims.size());
    };
    // These callables return the seconds themselves, unlike those for `CompareTimes`, which are
    // timed from outside.
    CompareOwnTimes(
        {label + " keys, per animation of 150", "per animation of 15", 1.05},
        [&] { return secondsPerAnimation(subjects.models[0]); },
        [&] { return secondsPerAnimation(subjects.models[1]); });
}

const Benchmark obj("export/obj", [] {
    CompareWithAssimp("OBJ", "obj", 0.42,
                      [](Model& model) { ExportM2toOBJ(model, "ours.obj", {}); });
});

const Benchmark studio("export/3ds", [] {
    CompareWithAssimp("3DS", "3ds", 0.13,
                      [](Model& model) { ExportM2to3DS(model, "ours.3ds", {}); });
});

const Benchmark x3d("export/x3d", [] {
    CompareWithAssimp("X3D", "x3d", 0.2,
                      [](Model& model) { ExportM2toX3D(model, "ours.x3d", {}, {}); });
});

const Benchmark fbx("export/fbx", [] {
    // The mesh that assimp gets came through OBJ, which holds no animation. The timing per key
    // below passes an empty name instead.
    CompareWithAssimp("FBX", "fbx", 0.085, [](Model& model) {
        ExportM2toFBX(model, "ours.fbx", {}, "no such animation");
    });
    CompareTimePerKey("FBX", [](Model& model) { ExportM2toFBX(model, "ours.fbx", {}, ""); });
});

const Benchmark m3("export/m3", [] {
    CompareTimePerKey("M3", [](Model& model) {
        ExportOptions options;
        // Selects every animation of the model, 0 to 149 for the larger subject, and adds one name
        // for each so that both lists have the same length.
        for (int anim = 0; anim < std::ssize(model.anims); ++anim) {
            options.m3.anims.push_back(anim);
            options.m3.animNames.emplace_back("Sway");
        }
        ExportM2toM3(model, "ours.m3", options);
    });
});

} // namespace
} // namespace lumbrix::bench
