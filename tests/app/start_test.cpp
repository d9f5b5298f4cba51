/*
 * Starts the program under many conditions and checks what it reports, what it logs and whether it
 * goes on. Tests prepare the home folder or the game's archives first, then call Start, or
 * TryStart where the start is expected to fail. Quit followed by another Start in the same home
 * shows what one run hands to the next, such as the layout, the language or an already given
 * warning. The command line's parser is tested alone, without a window.
 */
#include "app/command_line.h"
#include "app/log_file.h"
#include "fixture/window_test.h"
#include "sample/models/names.h"
#include "support/games.h"

#include <wx/menu.h>

#include <regex>
#include <thread>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

using StartUp = WindowTest;

TEST(CommandLine, TakesModelsAndCharactersUntilAModelIsMisnamed)
{
    using enum StartAction::Kind;
    // "junk" and the unknown "-M" are skipped, and extensions match in either case. A bare "chr"
    // counts as a character, but "hero.chr.txt" does not. A misnamed, empty or absent name after
    // "-m" ends the parsing, so in the third case the valid names behind it yield nothing.
    const std::pair<std::vector<std::string>, std::vector<StartAction>> cases[] = {
        {{"-m", "A.m2", "junk", "-M", "-mo", "B.M2"},
         {{LoadModel, "A.m2"}, {PhotographModel, "B.M2"}}},
        {{"/chars/hero.CHR", "chr", "hero.chr.txt"},
         {{LoadCharacter, "/chars/hero.CHR"}, {LoadCharacter, "chr"}}},
        {{"-m", "readme.txt", "-m", "A.m2", "hero.chr"}, {}},
        {{"-m", ""}, {}},
        {{"-m"}, {}},
    };
    for (const auto& [arguments, actions] : cases)
        EXPECT_EQ(ParseCommandLine(arguments), actions) << testing::PrintToString(arguments);
}

TEST_F(StartUp, EachRunHasALogOfItsOwn)
{
    Start({"-m", "Creature\\Nöne.m2"});
    EXPECT_EQ(frame().GetTitle(), "Lumbrix v0.7.0.1 r506 Linux 64-bit");
    Quit();
    EXPECT_THAT(home.log(), HasSubstr("Error: Failed to load the model - Creature\\Nöne.m2\n"));

    Start();
    EXPECT_THAT(home.log(), HasSubstr("Lumbrix successfully loaded!"));
    // The second run starts its log afresh, so the first run's error is gone.
    EXPECT_THAT(home.log(), Not(HasSubstr("Nöne")));
}

TEST_F(StartUp, TheLogTakesTheLinesOfOtherThreadsAtOnceAndAlike)
{
    const fs::path path = home.path() / "threads.txt";
    const LogFile file(path);
    Log("from the window's thread");
    // Joined at once, so that the line is written before the file is read.
    std::thread([] { Log("from another"); }).join();

    // No event has been handled since, which would let wxWidgets write what it held back.
    const std::string text = std::regex_replace(ReadText(path), std::regex("[0-9]"), "0");
    // With every digit turned into 0, stamps taken at different moments compare equal. The first
    // line's stamp is all that stands before "from"; the second line must carry the same one.
    const std::string stamp = text.substr(0, text.find("from"));
    EXPECT_THAT(stamp, Not(IsEmpty()));
    EXPECT_EQ(text, stamp + "from the window's thread\n" + stamp + "from another\n");
}

TEST_F(StartUp, GoesOnWithoutTheSplashPictureAndTheLog)
{
    fs::remove("Splash.png");
    // A folder under the log's name keeps the log file from being opened. Only the picture's
    // failure is expected as a message.
    fs::create_directory(home.settingsFolder() / "log.txt");
    Start();
    EXPECT_THAT(prompts.takeMessages(), ElementsAre(StartsWith("Failure: Failed to load Splash")));
    EXPECT_TRUE(frame().IsShown());
}

TEST_F(StartUp, EndsWithoutAGame)
{
    // The folder is there but holds no archives, which does not make it a game.
    fs::create_directory("Data");
    home.configure(home.path());
    EXPECT_FALSE(TryStart());
    EXPECT_THAT(prompts.takeMessages(), ElementsAre(StartsWith("Korvessa Not Found: ")));
    EXPECT_THAT(wxTopLevelWindows, IsEmpty());
}

TEST_F(StartUp, EndsWithContentThatItCannotUseAndKeepsTheLayout)
{
    Start();
    // The hidden pane is the mark by which the last lines recognise the kept layout.
    pane("fileControl").Hide();
    Quit();
    // Cuts the section out of the file, up to the next one. If it is the last, the second find
    // returns npos and the oversized length makes substr stop at the end of the text.
    const auto session = [this] {
        const std::string config = home.config();
        const std::size_t begin = config.find("[Session]");
        return config.substr(begin, config.find("\n[", begin) - begin);
    };

    const std::pair<std::string, std::string> cases[] = {
        {"", "Lumbrix does not support your version of Korvessa."},
        {"3A300", "There was a problem reading the TOC number."},
        {"20400", "Lumbrix does not support your version of Korvessa."},
    };
    for (const auto& [number, reason] : cases) {
        // The filler puts the number at the offset where the program looks for it. The cases are a
        // file too short to hold a number, one with a letter in it, and a number that reads well
        // but is not supported.
        const std::string toc = number.empty() ? "" : std::string(TocVersionOffset, '#') + number;
        // Read before configure replaces the file. Each round takes the layout that the failed
        // start before it left behind, so a loss in any round shows at the end.
        const std::string layout = session();
        UseGame([&](sample::Game& game) {
            game.addFile(TocFileName, ToBytes(toc), sample::Archive::Update);
        });
        home.configure(home.path(), layout);

        EXPECT_FALSE(TryStart({"-m", sample::CreatureModel}));
        EXPECT_THAT(prompts.takeMessages(), ElementsAre(StartsWith("Fatal Error: " + reason)));
        EXPECT_THAT(home.log(), HasSubstr("Fatal Error: " + reason));
        EXPECT_THAT(wxTopLevelWindows, IsEmpty());
    }

    home.configure(SampleGameFolder(), session());
    Start();
    EXPECT_FALSE(pane("fileControl").IsShown());
}

TEST_F(StartUp, WarnsOfOlderContentOnce)
{
    home.configure(SampleGameFolder(30300));
    Start();
    EXPECT_THAT(prompts.takeMessages(), ElementsAre(StartsWith("Compatible Version Found.: ")));
    Quit();
    Start();
}

TEST_F(StartUp, DisablesTheFileListWithoutAVitalTable)
{
    UseGame([](sample::Game& game) {
        // The patch archive's copy takes the place of the good table. The program still starts,
        // but with its file list disabled.
        game.addFile("DBFilesClient\\ChrRaces.dbc", ToBytes("damaged"), sample::Archive::Patch);
    });
    Start();
    EXPECT_THAT(prompts.takeMessages(), ElementsAre(StartsWith("DBC Error: ")));
    EXPECT_FALSE(Find(ids::FilePane).IsEnabled());
}

TEST_F(StartUp, ReadsTheComponentFileWithoutTouchingTheUsersOwn)
{
    UseGame([](sample::Game& game) {
        game.addFile(ComponentFileName, ToBytes("<info>\n <component version=\"777\"/></info>"),
                     sample::Archive::Patch);
    });
    // The user's file has the same name as the one in the archive. The version 777 must come from
    // the archive, and this text must not be overwritten.
    home.write(ComponentFileName, "mine");
    Start();
    EXPECT_THAT(home.log(), HasSubstr("Loaded Content Version: 777\n"));
    EXPECT_EQ(ReadText(ComponentFileName), "mine");
}

TEST_F(StartUp, SpeaksTheChosenLanguageFromTheNextStartOn)
{
    // The entry with the empty msgid is the catalogue's header; its charset tells gettext how to
    // read the umlauts. The test needs msgfmt on the machine.
    home.write("de.po", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                        "msgid \"Camera\"\nmsgstr \"Größe\"\n");
    ASSERT_EQ(std::system("mkdir -p mo && msgfmt de.po -o mo/deDE.mo"), 0);
    const auto label = [this] {
        // Asks for the frame on each call, so it also works on the window of the second start.
        return frame().GetMenuBar()->GetLabel(ids::CameraMenu).utf8_string();
    };

    Start();
    // The cancelled choice must change nothing and bring no message; the list taken below holds
    // only the one for the choice that was made.
    prompts.cancel();
    Command(ids::Language);
    EXPECT_EQ(prompts.lastChoices.back(), "Spanish");
    prompts.choose(3);
    Command(ids::Language);
    EXPECT_THAT(prompts.takeMessages(), ElementsAre(StartsWith("Language Changed: ")));
    EXPECT_EQ(label(), "Camera");
    Quit();

    Start();
    EXPECT_EQ(label(), "Größe");
}

TEST_F(StartUp, ReportsSettingsThatCannotBeSavedAndKeepsTheOldOnes)
{
    Start();
    const std::string before = home.config();
    {
        // Quitting saves the settings, so the disk has to be full during Quit and free again
        // before the file is compared.
        const FullDisk full;
        Quit();
    }
    EXPECT_THAT(prompts.takeMessages(), ElementsAre(HasSubstr("Config.ini")));
    EXPECT_EQ(home.config(), before);
}

} // namespace
} // namespace lumbrix::test
