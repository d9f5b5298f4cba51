/*
 * Checks how the settings are read from Config.ini and written back, with callbacks in place of
 * the windows that would ask the user. The fixture keeps the file in a scratch folder and notes in
 * one list what was asked or reported. Loaded values land in globals such as archivePaths, which
 * outlive a test, so a test that loads twice empties them in between if it wants proof of the
 * second load. LoadSettings is expected to return true where no game was found, and false
 * otherwise.
 */
#include "app/settings_file.h"
#include "data/settings.h"
#include "platform/output_file.h"
#include "scene/video.h"
#include "support/disk.h"
#include "support/locales.h"

#include <gmock/gmock.h>

#include <clocale>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SettingsFileTest : public testing::Test {
protected:
    SettingsFileTest()
    {
        configPath = folder / "Config.ini";
        // Wine's own variable, pointed at the scratch folder so that a game installed on the
        // tester's machine cannot be found through it.
        setenv("WINEPREFIX", folder.path().c_str(), 1);
        // The callbacks capture the fixture. chooseFolder is left unset here and, where a test
        // sets it, records nothing, so folder questions never show up in the list.
        ask.choose = [this](const char* message, auto&&...) {
            asked.emplace_back(message);
            return answer;
        };
        ask.showError = [this](const char*, const char* caption) { asked.emplace_back(caption); };
    }

    bool load(std::string_view config)
    {
        // Replaces the whole file. A test that wants to read what is already there calls
        // LoadSettings itself.
        WriteFile(configPath, config);
        return LoadSettings(ask);
    }

    ScratchFolder folder;
    StartupQuestions ask;
    std::vector<std::string> asked;
    // A choice that was cancelled, unless a test sets an index.
    int answer = -1;
};

TEST_F(SettingsFileTest, ReadsTheKeysAndBringsIndicesIntoRange)
{
    // InterfaceID 8 and exporter 10 are out of range and fall back to 0 and -1. "1.25x" is read up
    // to the x, and the archive list keeps its empty middle entry but gains none after the last
    // semicolon.
    EXPECT_FALSE(load("[Graphics]\r\nFSAA=4\r\nDoubleBuffer=0\r\n"
                      "[Locale]\r\nLanguageID=3\r\nInterfaceID=8\r\n"
                      "[Settings]\r\nPath=.\r\nTOCVersion=30300\r\nPerferedExporter=10\r\n"
                      "ModelExportM3BoundScale=1.25x\r\nMPQFiles=a.mpq;;b.mpq;\r\n"));

    EXPECT_EQ(videoSettings.curMode, (DisplayMode{.aaSamples = 4, .doubleBuffer = false}));
    EXPECT_EQ(localeColumnOffset, 3);
    EXPECT_EQ(interfaceID, 0);
    EXPECT_EQ(preferredExporter, -1);
    EXPECT_EQ(modelExportM3BoundScale, 1.25f);
    EXPECT_EQ(gamePath, "./");
    EXPECT_THAT(archivePaths, ElementsAre("a.mpq", "", "b.mpq"));
    EXPECT_TRUE(asked.empty());
}

TEST_F(SettingsFileTest, SavesWhatItLoadsAndKeepsTheSession)
{
    // The dollar sign must survive as plain text, since a reader that expands variables would turn
    // $HOME into another path.
    const fs::path archive = folder.write("$HOME ü/Data/common.MPQ", ByteView());
    ask.chooseFolder = [&](auto&&...) { return folder / "$HOME ü"; };
    answer = 2;
    // /gone does not exist, so the folder is asked for and the stale archive list is replaced.
    EXPECT_FALSE(load("[Session]\nLayout=kept\n[Settings]\nPath=/gone\nMPQFiles=stale.mpq;\n"));
    EXPECT_THAT(asked, ElementsAre("Please select a language:"));
    EXPECT_EQ(interfaceID, 2);

    modelExportM3TexturePath = "Assets\\new\\";
    SaveSettings();
    const std::string saved = ReadText(configPath);
    for (const char* line : {"Layout=kept", "LanguageID=2", "ModelExportInitOnly=1\n",
                             "ModelExportM3SphereScale=0.50\n", "common.MPQ;\n"})
        EXPECT_THAT(saved, HasSubstr(line));

    // No callback is left, so language, path and archives must all come from the saved file.
    ask = {};
    archivePaths.clear();
    modelExportM3TexturePath.clear();
    EXPECT_FALSE(LoadSettings(ask));
    EXPECT_THAT(archivePaths, ElementsAre(archive));
    EXPECT_EQ(modelExportM3TexturePath, "Assets\\new\\");

    {
        const FullDisk full;
        EXPECT_THROW(SaveSettings(), FileError);
    }
    // The failed save must leave the earlier file whole, not cut short.
    EXPECT_EQ(ReadText(configPath), saved);
}

TEST_F(SettingsFileTest, ACancelledLanguageReadsAsEnglishAndIsAskedAgain)
{
    // The semicolon, which separates the stored archives, must not split this
    // one's path.
    const fs::path archive = folder.write("a;b/common.MPQ", ByteView());
    EXPECT_FALSE(load("[Settings]\nPath=" + archive.parent_path().string()));
    EXPECT_EQ(localeColumnOffset, 0);

    // Loads again without rewriting the file; the cancelled choice was not stored as an answer, so
    // the question comes a second time.
    EXPECT_FALSE(LoadSettings(ask));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_THAT(archivePaths, ElementsAre(archive));
}

TEST_F(SettingsFileTest, WithoutAGameTheUserIsToldAndNothingIsSaved)
{
    ask.chooseFolder = [&](auto&&...) { return folder.path(); };
    EXPECT_TRUE(LoadSettings(ask));
    EXPECT_THAT(asked, ElementsAre("Korvessa Not Found"));
    EXPECT_FALSE(IsFile(configPath));
}

TEST_F(SettingsFileTest, NumbersKeepTheirPointUnderAGermanLocale)
{
    // The whole of the C library's locale, where the program itself sets only its words.
    ASSERT_NE(std::setlocale(LC_ALL, GermanSystemLocale()), nullptr);
    EXPECT_FALSE(load("[Settings]\nPath=.\nMPQFiles=a.mpq;\nModelExportM3BoundScale=1.25\n"));
    EXPECT_EQ(modelExportM3BoundScale, 1.25f);
    SaveSettings();
    // The locale belongs to the whole process, so it is put back before later tests run.
    std::setlocale(LC_ALL, "C");
    EXPECT_THAT(ReadText(configPath), HasSubstr("ModelExportM3BoundScale=1.25\n"));
}

} // namespace
} // namespace lumbrix::test
