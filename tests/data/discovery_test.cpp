/*
 * Checks how the game's folder and its archives are found, on a scratch folder that doubles as a
 * Wine prefix. The fixture answers the questions that the search asks and keeps the choices it was
 * offered, so a test can tell whether it was asked at all. Results arrive in globals such as
 * `gamePath`, `archivePaths` and `languageID`, and files written by one step of a test are still
 * there for the next.
 */
#include "data/discovery.h"
#include "data/settings.h"
#include "support/disk.h"

#include <gmock/gmock.h>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;
using Names = std::vector<std::string>;

class DiscoveryTest : public testing::Test {
protected:
    DiscoveryTest()
    {
        setenv("WINEPREFIX", folder.path().c_str(), 1);
        // These paths are relative, so they land in the prefix only while the scratch folder is
        // the working directory.
        fs::create_directories("dosdevices");
        fs::create_directories("drive_c");
        fs::create_directory_symlink("../drive_c", "dosdevices/c:");
        ask.choose = [this](const char*, const char*, const Names& choices) {
            offered = choices;
            return answer;
        };
    }

    // Writes empty files, searches `data` afresh and returns the archives relative to it, in the
    // order found. `offered` is not cleared, so it may hold the choices of an earlier call.
    Names discover(const fs::path& data, const Names& files)
    {
        for (const std::string& file : files)
            folder.write(data / file, ByteView());
        gamePath = folder / data;
        archivePaths.clear();
        DiscoverArchives(ask);

        Names found;
        for (const fs::path& path : archivePaths)
            found.push_back(path.lexically_relative(gamePath));
        return found;
    }

    ScratchFolder folder;
    StartupQuestions ask;
    Names offered;
    // An index into the offered choices; -1 stands for a cancelled question.
    int answer = -1;
};

TEST_F(DiscoveryTest, OrdersTheArchivesWhateverTheirCase)
{
    useAlternate = false;
    const Names ordered{"korvessa-update-12911.MPQ",
                        "korvessa-update-9999.mpq",
                        "korvessa-update-100.mpq",
                        "cache/patch-base-200.MPQ",
                        "cache/ESmx/patch-esMX-5.mpq",
                        "patch-2.mpq",
                        "Patch.MPQ",
                        "alternate.MPQ",
                        "expansion.MPQ",
                        "common.MPQ",
                        "esmx/patch-esMX.MPQ",
                        "esmx/LOCALE-esmx.mpq"};
    // These stay on disk as decoys for the next call: patch-base-100 must give way to
    // patch-base-200, and art.mpq is a folder.
    discover("Data", {"cache/patch-base-100.MPQ", "korvessa-update-1.txt", "other.mpq",
                      "korvessa-update-oldworld-2.mpq", "art.mpq/folder"});

    // The updates rank by number, highest first: as text, 9999 would come before 12911.
    EXPECT_EQ(discover("Data", ordered), ordered);
    EXPECT_EQ(languageID, 6);
    EXPECT_TRUE(useAlternate);
    EXPECT_TRUE(offered.empty());

    // The list is not cleared this time, so a second search must not add the archives twice.
    DiscoverArchives(ask);
    EXPECT_EQ(archivePaths.size(), ordered.size());
}

TEST_F(DiscoveryTest, AsksBetweenLocalesAndTakesTheFirstWhenCancelled)
{
    const Names files{"enGB/locale-enGB.MPQ", "deDE/locale-deDE.MPQ"};
    // The choices are sorted, so the first is deDE although enGB was written first.
    EXPECT_THAT(discover("Data", files), ElementsAre(files[1]));
    EXPECT_THAT(offered, ElementsAre("deDE", "enGB"));
    EXPECT_EQ(languageID, 3);

    answer = 1;
    EXPECT_THAT(discover("Data", files), ElementsAre(files[0]));
    EXPECT_EQ(languageID, 0);
}

TEST_F(DiscoveryTest, FindsTheGameThroughTheRegistryOfAWinePrefix)
{
    // In a raw string the doubled backslashes and `\xe4` reach the file as typed; the reader has
    // to turn the latter into ä.
    folder.write("system.reg", std::string_view(R"(WINE REGISTRY Version 2

[Software\\Dravoch Entertainment\\Korvessa] 1290000000
"GamePath"="C:\\Test"
"InstallPath"="C:\\Sp\xe4t\\korvessa\\"

[Software\\Dravoch Entertainment\\Korvessa\\Other] 1290000000
"InstallPath"="C:\\Test"

[Software\\Wow6432Node\\Dravoch Entertainment\\Korvessa\\PTR] 1290000000
#time=1cb
"InstallPath"="C:\\Test"
)"));
    const fs::path drive = fs::canonical("drive_c");
    fs::create_directories(drive / "Spät/Korvessa/DATA");
    // C:\Test does not exist yet, which leaves one candidate and no question. Its folders are
    // matched without regard to case, and DATA keeps its spelling.
    FindGameFolder(ask);
    EXPECT_EQ(gamePath, drive / "Spät/Korvessa/DATA/");
    EXPECT_TRUE(offered.empty());

    fs::create_directories(drive / "Test");
    answer = 0;
    FindGameFolder(ask);
    // The registry names C:\Test three times, yet it is offered once.
    EXPECT_THAT(offered, ElementsAre(drive / "Test", drive / "Spät/Korvessa"));
    EXPECT_EQ(gamePath, drive / "Test/Data/");
}

TEST_F(DiscoveryTest, WithoutTheRegistryTakesTheUsualFolderOrAsks)
{
    FindGameFolder(ask);
    EXPECT_EQ(gamePath, "/Data/");

    ask.chooseFolder = [](auto&&...) { return "/games/korvessa"; };
    FindGameFolder(ask);
    EXPECT_EQ(gamePath, "/games/korvessa/Data/");

    const fs::path program =
        folder.write("drive_c/Program Files/Korvessa/korvessa.EXE", ByteView());
    // The folder chooser is still set, but the usual folder is taken before it is asked.
    FindGameFolder(ask);
    EXPECT_EQ(gamePath, fs::canonical(program).parent_path() / "Data/");
}

} // namespace
} // namespace lumbrix::test
