/*
 * Measures how long the whole program takes from its start to a saved picture of a large model,
 * and its peak memory, beside f3d rendering the same mesh. `InstallProgram` builds a working
 * folder with the game, the program and the mesh as OBJ. `MeasureStarts` then runs both programs
 * in turn, checks their pictures and keeps the best figures. Two benchmarks do this for an older
 * and the newest archive header.
 */
#include "bench/bench.h"
#include "bench/installation.h"
#include "bench/measure.h"
#include "data/archive_reader/protocol.h"
#include "platform/archive_name.h"
#include "platform/image_file.h"
#include "platform/output_file.h"
#include "sample/models/large_model.h"
#include "scene/model/model_data.h"
#include "scene/model/model_view.h"

#include <fmt/core.h>

#include <algorithm>

namespace lumbrix::bench {
namespace {

constexpr int Rounds = 15;

std::string AsObj(const sample::Files& files)
{
    const std::string name = sample::LargeModel;
    // Whatever else the reader asks for is answered with empty bytes, as only the mesh at rest is
    // needed.
    const ModelData model = ReadModel(name, files.at(name), [](auto&) { return ByteView(); });
    const ModelView view = ReadModelView(files.at(WithoutExtension(name) + "00.skin"), model, true);

    std::string text;
    for (const ModelVertex& vertex : model.origVertices)
        text += fmt::format("v {} {} {}\n", vertex.pos.x, vertex.pos.y, vertex.pos.z);
    // OBJ counts vertices from 1, so a triangle of the indices 0, 1 and 2 becomes "f 1 2 3".
    for (std::size_t i = 0; i < view.indices.size(); i += 3)
        text += fmt::format("f {} {} {}\n", view.indices[i] + 1, view.indices[i + 1] + 1,
                            view.indices[i + 2] + 1);
    return text;
}

/// Makes a working folder with the program, its data, its settings and the model.
fs::path InstallProgram(sample::ArchiveHeader header = sample::ArchiveHeader::Version2)
{
    const sample::Files files = sample::BuildLargeModel();
    fs::path folder = Install(
        "start", [&](sample::Game& game) { game.addFiles(files); }, header);
    // The relative targets land in the new folder because `Install` made it the working folder.
    // The copies must follow it, since it also deletes what an earlier run left there.
    for (const char* name : {"lumbrix", reader::ReaderName, "Splash.png", "shaders"})
        fs::copy(ExecutableFolder() / "bin" / name, name, fs::copy_options::recursive);
    // The path is relative, so the program finds its data only when started in this folder.
    WriteFile(MakeDirectories(folder, "userSettings") / "Config.ini", "[Settings]\nPath=Data\n");
    WriteFile("mesh.obj", AsObj(files));
    return folder;
}

Image RequirePicture(const fs::path& path)
{
    // A picture that cannot be loaded becomes an empty one, which the check rejects before it
    // looks at a pixel. Otherwise the centre must differ from the corner: in 800 x 600, the pixel
    // at 400, 300 from that at 0, 0.
    const Image picture = LoadImage(path, ImageFormat::Png).value_or(Image());
    Require(!picture.empty() &&
                picture.at(picture.width / 2, picture.height / 2) != picture.at(0, 0),
            "a model in the middle of " + path.string());
    return picture;
}

void KeepBest(ProgramCost& best, const ProgramCost& cost)
{
    // Time and memory are kept apart, so they may come from different rounds: 2 s with 100 MB and
    // 1.5 s with 120 MB give 1.5 s with 100 MB.
    best = {std::min(best.seconds, cost.seconds), std::min(best.peakBytes, cost.peakBytes)};
}

struct StartCosts {
    ProgramCost ours, theirs;
};

/// The best of a few starts to the saved picture, each beside f3d's rendering of the same mesh.
StartCosts MeasureStarts(sample::ArchiveHeader header)
{
    const fs::path folder = InstallProgram(header);
    const fs::path picture = "ss_" + StemOf(sample::LargeModel) + ".png";

    // Larger than any real cost, so the first round replaces it.
    constexpr double Unmeasured = std::numeric_limits<double>::max();
    StartCosts best{{Unmeasured, Unmeasured}, {Unmeasured, Unmeasured}};
    // Both programs run in every round, so a slow spell of the machine is likely to touch both.
    for (int round = 0; round < Rounds; ++round) {
        KeepBest(best.ours,
                 RunProgramUntil({"./lumbrix", "-mo", sample::LargeModel}, folder, picture));
        const Image saved = RequirePicture(picture);
        // f3d renders at the size that our program saved, so both fill the same number of pixels.
        const std::string size = fmt::format("--resolution={},{}", saved.width, saved.height);
        KeepBest(best.theirs, RunProgram({"f3d", "mesh.obj", size, "--output=f3d.png"}, folder));
        RequirePicture("f3d.png");
    }
    return best;
}

const Benchmark start("app/start", [] {
    const auto [ours, theirs] = MeasureStarts(sample::ArchiveHeader::Version2);
    Compare({"Start to the saved picture of 21,000 triangles", "f3d", 0.9}, ours.seconds,
            theirs.seconds, Unit::Seconds);
    Compare({"Peak memory of that start", "f3d", 1}, ours.peakBytes, theirs.peakBytes, Unit::Bytes);
});

// With this header the large names are spread over five archives, 5,000 models or 30,000 names in
// each. The limit is the same as for the single archive.
const Benchmark newestStart("app/start, newest header", [] {
    const auto [ours, theirs] = MeasureStarts(sample::ArchiveHeader::Version4);
    Compare({"The same on five archives of the newest header", "f3d", 0.9}, ours.seconds,
            theirs.seconds, Unit::Seconds);
});

} // namespace
} // namespace lumbrix::bench
