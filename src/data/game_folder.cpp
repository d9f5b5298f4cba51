/*
 * Finds the game by asking the registry, then the usual folder, then the user, each only when the
 * step before gave no folder. The result is the path of the data folder, which is set even when
 * nothing was found.
 */
#include "data/discovery.h"
#include "data/settings.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace lumbrix {
namespace {

// 64-bit Windows keeps the keys of 32-bit programs under "Wow6432Node". The order here is that of
// the choices shown to the user.
constexpr const char* InstallKeys[] = {
    R"(SOFTWARE\Wow6432Node\Dravoch Entertainment\Korvessa)",
    R"(SOFTWARE\Wow6432Node\Dravoch Entertainment\Korvessa\PTR)",
    R"(SOFTWARE\Wow6432Node\Dravoch Entertainment\Korvessa\Beta)",
    R"(SOFTWARE\Dravoch Entertainment\Korvessa)",
    R"(SOFTWARE\Dravoch Entertainment\Korvessa\PTR)",
    R"(SOFTWARE\Dravoch Entertainment\Korvessa\Beta)",
};

constexpr const char* DefaultFolder = R"(C:\Program Files\Korvessa\)";

fs::path RegisteredFolder(const StartupQuestions& ask)
{
    const Registry registry;
    std::vector<std::string> candidates;
    for (const char* key : InstallKeys) {
        const auto folder = FindWindowsPath(registry.read(key, "InstallPath").value_or(""));
        if (folder && IsFolder(*folder))
            candidates.push_back(folder->string());
    }

    std::size_t chosen = 0;
    if (candidates.size() > 1)
        chosen =
            ask.choose(Translatable("Please select a Path:"), Translatable("Path"), candidates);
    // A cancelled question gives -1, which becomes the largest `std::size_t` and fails this test,
    // as 0 does when there are no candidates. Both give the empty path, so the caller goes on to
    // the usual folder.
    return chosen < candidates.size() ? candidates[chosen] : "";
}

fs::path DefaultOrChosenFolder(const StartupQuestions& ask)
{
    const std::optional<fs::path> usual = FindWindowsPath(DefaultFolder);
    if (usual && FindOnDisk(*usual, "Korvessa.exe"))
        return *usual;
    // The usual folder serves as the starting point even when the game is not in it.
    return ask.chooseFolder(Translatable("Please select your Korvessa folder:"),
                            usual.value_or(""));
}

} // namespace

void FindGameFolder(const StartupQuestions& ask)
{
    fs::path folder = RegisteredFolder(ask);
    if (folder.empty())
        folder = DefaultOrChosenFolder(ask);
    // Not the working folder, whose "data" is the program's own.
    if (folder.empty())
        folder = "/";
    // Joining the empty path at the end adds a separator, so "/game/Data" becomes "/game/Data/".
    gamePath = FindOnDisk(folder, "Data").value_or(folder / "Data") / "";
}

} // namespace lumbrix
