// make-sample-game: writes a small game in the real formats, all of it procedural.

#include "platform/text.h"
#include "sample/content.h"

#include <fmt/format.h>

#include <algorithm>

int main(int argc, char* argv[])
{
    using namespace lumbrix;

    // Without a second argument the latest content is written.
    const int version = argc > 2 ? LeadingInt(argv[2]) : LatestContent;
    // The count is tested before `argv[1]` is read. A leading dash, as in `--help`, brings up the
    // usage text instead of a folder of that name.
    if (argc < 2 || argc > 3 || argv[1][0] == '-' ||
        std::ranges::count(SupportedContent, version) == 0) {
        fmt::print(stderr, "Usage: make-sample-game FOLDER [{}]\n",
                   fmt::join(SupportedContent, "|"));
        return EXIT_FAILURE;
    }

    try {
        sample::Game::Write(argv[1], version, sample::AddSampleContent);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
