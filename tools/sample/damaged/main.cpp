// make-damaged-archives: writes archives whose files are damaged inside, as a bad disk, a cut-off
// download or a crafted mod would leave them.
//
//     make-damaged-archives --fixtures FOLDER
//     make-damaged-archives SAMPLE_GAME FOLDER [CASE...]

#include "sample/damaged/sets.h"

#include <fmt/core.h>

#include <string_view>
#include <vector>

int main(int argc, char* argv[])
{
    using namespace lumbrix;

    if (argc < 3 || (std::string_view(argv[1]) == "--fixtures" && argc != 3)) {
        fmt::print(stderr, "Usage: make-damaged-archives --fixtures FOLDER\n"
                           "       make-damaged-archives SAMPLE_GAME FOLDER [CASE...]\n");
        return EXIT_FAILURE;
    }
    try {
        if (std::string_view(argv[1]) == "--fixtures") {
            sample::damaged::WriteFixtures(argv[2]);
        } else {
            const std::vector<std::string> chosen(argv + 3, argv + argc);
            sample::damaged::WriteCases(argv[1], argv[2], chosen);
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
