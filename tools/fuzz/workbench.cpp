/*
 * Sets up the folder, the archives and a GL context once, and then runs each input from a reset
 * state. An input of several files is cut at a text mark, and each part is written to "Import"
 * under its bare name, where readers find it before the archives' file. GL errors become
 * `std::logic_error`, which Succeeds lets through, whereas a `std::runtime_error` counts as a
 * refusal.
 */
#include "fuzz/workbench.h"

#include "data/animated.h"
#include "data/database.h"
#include "data/random.h"
#include "data/settings.h"
#include "platform/archive_name.h"
#include "platform/output_file.h"
#include "platform/scope_exit.h"
#include "sample/blp_builder.h"
#include "sample/game.h"
#include "scene/frame_capture.h"
#include "scene/gl.h"
#include "scene/video.h"
#include "scene/world/liquid_surface.h"

#include <fmt/core.h>

namespace lumbrix::fuzz {
namespace {

constexpr int FrameSide = 32;
constexpr std::string_view FileMark = "\n<file>\n";

} // namespace

Workbench::Workbench()
{
    const fs::path game = SAMPLE_GAME;
    // Copied and not linked, because the list target overwrites files in this folder. The copy and
    // the link below throw if their files are already there.
    fs::copy(game / "enUS", "enUS");
    fs::create_directory_symlink(SHADER_FOLDER, "shaders");
    archives = sample::OpenGame(game);
    Install(TinyTexture, sample::BuildPlainBlp({200, 100, 0, 128}));
    if (!videoSettings.StartWindowless(FrameSide, FrameSide))
        throw std::runtime_error("There is no windowless OpenGL context.");
    // Loading textures needs the GL context, so this follows its start.
    waterFrames = LoadLiquidFrames(LakeFrames);
}

Workbench::~Workbench()
{
    // The textures must go while the GL context still exists; as a member, the vector would
    // otherwise outlive the body of this destructor.
    waterFrames.clear();
    videoSettings = {};
    CloseDatabase();
}

bool Workbench::run(const Target& target, ByteView input) const
{
    // Looking for local files is slow, so `Install` switches it on for the targets that need it.
    const auto archivesOnly = Override(useLocalFiles, false);
    SeedRandom(1);
    globalTime = 0;
    fs::remove_all(ExportFolder);
    fs::create_directory(ExportFolder);
    return target.run(input);
}

void Install(std::string_view archiveName, ByteView content)
{
    // Only the last part of the name is kept, so "Creature\Thing.m2" becomes "Import/Thing.m2",
    // and names that differ only in their folder share one file.
    WriteFile(MakeDirectories("Import", {}) / FileNameOf(archiveName), content);
    useLocalFiles = true;
}

Bytes JoinFiles(FileNames names, const sample::Files& files)
{
    std::string joined;
    for (const char* name : names) {
        if (const auto file = files.find(name); file != files.end())
            joined += AsText(file->second);
        // Written for a missing file too, so that the later ones keep their position.
        joined += FileMark;
    }
    return ToBytes(joined);
}

std::vector<ByteView> SplitFiles(FileNames names, ByteView input)
{
    std::vector<ByteView> files(names.size());
    for (ByteView& file : files) {
        // Without a mark, `find` gives `npos` and the part is all that remains; `min` then leaves
        // the input empty. For three names, "a", a mark and "b" give "a", "b" and an empty part.
        // The parts are views into the input and must not outlive it.
        file = AsBytes(AsText(input).substr(0, AsText(input).find(FileMark)));
        input = input.subspan(std::min(file.size() + FileMark.size(), input.size()));
    }
    return files;
}

void InstallFiles(FileNames names, ByteView input)
{
    const std::vector<ByteView> files = SplitFiles(names, input);
    for (std::size_t i = 0; i < names.size(); ++i)
        Install(names[i], files[i]);
}

void DrawFrame(Scene& scene)
{
    // Making the target would clear an error that loading has left.
    const auto check = [] {
        if (const GLenum error = glGetError(); error != GL_NO_ERROR)
            throw std::logic_error(fmt::format("GL error {:#x}", error));
    };
    check();
    FrameCapture(scene, FrameSide, FrameSide).capture();
    check();
}

bool Succeeds(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

} // namespace lumbrix::fuzz
