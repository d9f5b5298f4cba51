/*
 * Measures loading a large model, drawing it animated, and what remains after it is dropped.
 * `Stage` provides the installed game, the GL context and a first load that takes the driver's
 * setup out of the later figures. Loading is held against plain StormLib reads and the size of the
 * files, and drawing against a static buffer with the same pose. The reload benchmark compares the
 * process with itself before and after 200 rounds.
 */
#include "bench/bare_archive.h"
#include "bench/bench.h"
#include "bench/installation.h"
#include "bench/measure.h"
#include "data/archive_flags.h"
#include "data/mpq.h"
#include "sample/gl_census.h"
#include "sample/models/large_model.h"
#include "scene/model/model.h"
#include "scene/model/model_buffers.h"
#include "scene/video.h"

namespace lumbrix::bench {
namespace {

constexpr int ViewSize = 800;

/// A game that holds the large model, and a GL context.
class Stage {
public:
    Stage()
    {
        Require(videoSettings.StartWindowless(ViewSize, ViewSize), "a GL context");
        // The driver sets much up for its first model.
        load();
    }

    static std::unique_ptr<Model> load()
    {
        auto model = std::make_unique<Model>(sample::LargeModel, true);
        // Guards against timing a partial load: the model has about 21,000 triangles, and its
        // first texture must be there too.
        Require(model->ok && model->indices.size() / 3 > 20'000 && model->textureAt(0).loaded(),
                "the whole model");
        return model;
    }

    // Has to stay above `archives`, whose initialiser adds these files to the game. Members are
    // built in the order of declaration.
    const sample::Files files = sample::BuildLargeModel();

private:
    const ArchiveSet archives =
        sample::OpenGame(Install("model", [this](sample::Game& game) { game.addFiles(files); }));
};

const Benchmark loading("scene/model/load", [] {
    const Stage stage;
    // The game has no updates: each file is read from the archive that holds it, in this process.
    std::map<fs::path, BareArchive> archives;
    // The handles belong to the archives in the map, whose elements stay in place as it grows, and
    // the iterators point into `stage.files`.
    std::vector<std::pair<HANDLE, sample::Files::const_iterator>> files;
    for (auto file = stage.files.begin(); file != stage.files.end(); ++file) {
        const fs::path path = MPQFile::getArchive(file->first);
        // Checked first because the argument of `emplace` would open the archive even when the
        // path is already there.
        if (!archives.contains(path))
            archives.emplace(path, OpenBare(path, ArchiveOpenFlags));
        files.emplace_back(archives.at(path).get(), file);
    }
    const auto readFiles = [&] {
        for (const auto& [archive, file] : files)
            Require(ReadBare(archive, file->first) == file->second.size(), "the file");
    };
    CompareTimes({"Load a model of 21,000 triangles", "reading its files in this process", 1.5},
                 Stage::load, readFiles);

    double fileBytes = 0;
    for (const auto& [name, content] : stage.files)
        fileBytes += static_cast<double>(content.size());
    // Taken after the stage's first load, so the driver's one-off setup is not counted. The new
    // model is held in a variable to be still alive at the second reading. For files of 10 MB the
    // limit allows 11.5 MB.
    const double before = HeapBytes();
    const auto model = Stage::load();
    Compare({"The loaded model's memory", "the size of its files", 1.15}, HeapBytes() - before,
            fileBytes, Unit::Bytes);
});

/// Clears the view, draws and waits for the picture.
Work Frame(Work draw)
{
    return [draw = std::move(draw)] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw();
        // GL calls may return before the drawing is done. Without this wait, a timer would measure
        // little more than handing over the commands.
        glFinish();
    };
}

const Benchmark playing("scene/model/frame", [] {
    const Stage stage;
    const auto model = Stage::load();
    videoSettings.Resize(ViewSize, ViewSize);
    gluLookAt(0, 1, 4, 0, 1, 0, 0, 1, 0);
    for (const GLenum capability : {GL_DEPTH_TEST, GL_TEXTURE_2D, GL_LIGHTING, GL_LIGHT0})
        glEnable(capability);

    // Both draw the same pose: what a frame costs depends on how much of the view it covers.
    constexpr std::uint32_t ShownFrame = 1000, Step = 10;
    const Work animated = Frame([&] {
        // Goes back before each step: from 990, a step of 10 ends at 1000 every time. Otherwise
        // the pose, and with it the covered area, would change from round to round.
        model->animPlayer->setFrame(ShownFrame - Step);
        model->update(Step);
        model->draw();
    });
    // Also computes the posed vertices and normals that are copied below.
    animated();
    const Image picture = ReadPixels(ViewSize, ViewSize);

    // Starts from the original vertices to keep their other attributes, and replaces only what the
    // animation changes.
    std::vector<ModelVertex> posed = model->origVertices;
    for (std::size_t i = 0; i < posed.size(); ++i) {
        posed[i].pos = model->vertices[i];
        posed[i].normal = model->normals[i];
    }
    const ModelBuffers buffers(posed);
    buffers.setArrays();
    const Work bare = Frame([&] {
        // The indices are read from the model's own memory, which works only while no element
        // buffer is bound.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(model->indices.size()), GL_UNSIGNED_SHORT,
                       model->indices.data());
    });
    // An empty frame must differ from the picture, or two blank views would pass the comparison
    // below. It also wipes the animated model before the bare draw.
    Frame([] {})();
    Require(ReadPixels(ViewSize, ViewSize) != picture, "a model in the picture");
    bare();
    Require(ReadPixels(ViewSize, ViewSize) == picture, "the same picture from both");

    // The driver's threads yield to every other process, so a frame takes the best of many rounds.
    constexpr int FrameRounds = 25;
    CompareTimes({"An animated frame of 200 bones", "a bare draw from a static buffer", 1.3},
                 animated, bare, FrameRounds);
    // With a limit of 1, the animated frame may not allocate more often than the bare draw.
    Compare({"Allocations in an animated frame", "those in the bare draw", 1},
            AllocationsOf(animated), AllocationsOf(bare), Unit::Count);
});

const Benchmark dropping("scene/model/reload", [] {
    const Stage stage;
    const auto showAndDrop = [](int times) {
        // The model is a temporary, so it is destroyed at the end of this statement, before the
        // frame's final wait.
        for (int i = 0; i < times; ++i)
            Frame([] { Stage::load()->draw(); })();
    };
    // The first rounds fill caches and pools that stay allocated, so they come before the
    // baseline.
    showAndDrop(10);
    const double objects = sample::CountGlObjects(), heap = HeapBytes();

    showAndDrop(200);
    // One percent over 200 rounds is little: on a heap of 100 MB it allows 1 MB, about 5 KB for
    // each load.
    Compare({"Memory after loading and dropping 200 times", "before", 1.01}, HeapBytes(), heap,
            Unit::Bytes);
    Compare({"GL objects after loading and dropping 200 times", "before", 1},
            sample::CountGlObjects(), objects, Unit::Count);
});

} // namespace
} // namespace lumbrix::bench
