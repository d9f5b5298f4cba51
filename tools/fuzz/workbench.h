#pragma once

#include "data/game_start.h"
#include "fuzz/target.h"
#include "sample/archive_writer.h"
#include "scene/texture.h"

#include <functional>

namespace lumbrix {
class Scene;
}

namespace lumbrix::fuzz {

/// What the targets run in: the sample game and a GL context without a window. It takes over the
/// working folder, which must be empty.
class Workbench {
public:
    Workbench();
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;
    ~Workbench();

    /// Starts from the same state every time, so that an input alone reproduces its fault.
    bool run(const Target& target, ByteView input) const;

private:
    ArchiveSet archives;
    /// Held, so that each map tile does not load them anew.
    std::vector<TextureRef> waterFrames;
};

/// Whatever a target writes below this folder is removed before the next input.
inline constexpr const char* ExportFolder = "Export";

/// A small texture that seeds can name.
inline constexpr const char* TinyTexture = "Tiny.blp";

/// Writes a file where it takes the place of the archives' own.
void Install(std::string_view archiveName, ByteView content);

// A reader of several files gets them in one input, with a mark between them.

using FileNames = std::span<const char* const>;

Bytes JoinFiles(FileNames names, const sample::Files& files);
/// One for each name; those that the input lacks are empty.
std::vector<ByteView> SplitFiles(FileNames names, ByteView input);
void InstallFiles(FileNames names, ByteView input);

/// Throws `std::logic_error` when the GL reports an error.
void DrawFrame(Scene& scene);

/// False when `action` fails in the way that the program reports to its user.
bool Succeeds(const std::function<void()>& action);

} // namespace lumbrix::fuzz
