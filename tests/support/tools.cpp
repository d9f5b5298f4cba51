/*
 * Runs outside programs and hands back what they print. `RunTool` starts the child with its two
 * output streams sent to files in memory, waits for its end and only then reads them. The other
 * functions build on it: one asks ffprobe for stream values, the other cuts ffmpeg's raw output
 * into frames of the size that ffprobe has told.
 */
#include "support/tools.h"

#include "platform/byte_reader.h"
#include "platform/text.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumbrix::test {
namespace {

/// A file in memory, which unlike a pipe never makes its writer wait.
class Output {
public:
    Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output() { ::close(descriptor); }

    std::string text() const
    {
        // Opening the file anew through /proc gives a reading position of its own, at the start;
        // the descriptor's position has moved along with the child's writing.
        return std::string(AsText(ReadFile(fmt::format("/proc/self/fd/{}", descriptor)).value()));
    }

    // Closed in the child at exec; the copies that `adddup2` makes as its standard streams stay
    // open.
    const int descriptor = ::memfd_create("output", MFD_CLOEXEC);
};

} // namespace

std::string RunTool(const std::vector<std::string>& command)
{
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    // The argument list ends with a null pointer. No shell is involved, so spaces in a path need
    // no quoting.
    arguments.push_back(nullptr);

    const Output output, errors;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output.descriptor, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors.descriptor, STDERR_FILENO);
    pid_t child = 0;
    const int refusal =
        posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // `posix_spawnp` returns its error number instead of setting `errno`.
    if (refusal != 0)
        throw std::system_error(refusal, std::generic_category(), command[0]);

    int status = 0;
    // The status is nonzero for a failing exit code as well as for a death by signal.
    if (::waitpid(child, &status, 0) != child || status != 0) {
        throw std::runtime_error(
            fmt::format("{} failed:\n{}{}", fmt::join(command, " "), output.text(), errors.text()));
    }
    return output.text();
}

std::string ProbeStream(const fs::path& path, const std::string& entries)
{
    return std::string(
        Trim(RunTool({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                      "stream=" + entries, "-of", "csv=p=0", path})));
}

std::vector<Image> DecodeWithFfmpeg(const fs::path& path)
{
    const std::string size = ProbeStream(path, "width,height");
    // `passthrough` keeps ffmpeg from repeating or dropping frames to even out the rate, and
    // `-xerror` makes a decoding error fail the run.
    const std::string raw =
        RunTool({"ffmpeg", "-nostdin", "-v", "error", "-xerror", "-i", path, "-fps_mode",
                 "passthrough", "-f", "rawvideo", "-pix_fmt", "rgba", "-"});

    std::vector<Image> frames;
    for (ByteReader reader(AsBytes(raw)); !reader.atEnd();) {
        // A size of "64,48" makes each frame 64 x 48. The stream has no separators, so the size
        // alone tells where a frame ends.
        Image& frame = frames.emplace_back(LeadingInt(size), LeadingInt(AfterLast(size, ',')));
        frame.pixels = reader.readArray<Pixel>(frame.pixels.size());
    }
    return frames;
}

} // namespace lumbrix::test
