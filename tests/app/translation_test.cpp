#include "app/translation.h"
#include "data/locales.h"
#include "fixture/pane_test.h"
#include "platform/output_file.h"
#include "view/wx_text.h"

#include <wx/menu.h>

#include <clocale>

namespace lumbrix::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

TEST(Translation, EachLanguageGetsItsOwnCatalogue)
{
    const Home home;
    const std::array<std::string, LanguageCount> words{"Language", "언어", "Langue", "Sprache",
                                                       "语言",     "語言", "Idioma", "Язык"};
    for (int language = 0; language < LanguageCount; ++language) {
        LoadTranslation(language);
        EXPECT_EQ(Translate("Language"), words[language]);
        wxTranslations::Set(nullptr);
    }
}

using GermanWindow = PaneTest;

TEST_F(GermanWindow, SpeaksGermanWithoutTheSystemLocale)
{
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    Quit();
    home.configure(home.path(), "[Locale]\nInterfaceID=3\n");
    Start({"-m", Beast});

    EXPECT_EQ(frame().GetMenuBar()->GetMenuLabel(0), "&Datei");
    EXPECT_EQ(frame().GetMenuBar()->GetLabel(ids::SaveScreenshot), "Screenshot speichern\tF12");
    EXPECT_EQ(pane("fileControl").caption, "Dateiliste");
    EXPECT_EQ(TextOf(ids::AnimAdd), "Hinzufügen");
    EXPECT_THAT(Entries(ids::ModelGeosets), testing::Contains(HasSubstr("Frisuren")));

    // What the layers below the windows have to say is German too, but not in the log.
    SelectInTree("Item\\Antique.m2");
    RunCommand([] { throw FileError("a.gif", "Unknown GIF error"); });
    EXPECT_THAT(
        prompts.takeMessages(),
        ElementsAre(AllOf(StartsWith("Fehler: Modell"), HasSubstr("Modells Item\\Antique.m2 ist")),
                    "Fehler: \"a.gif\" konnte nicht geschrieben werden: Unbekannter GIF-Fehler"));
    EXPECT_THAT(home.log(), HasSubstr("Could not write \"a.gif\": Unknown GIF error"));
}

} // namespace
} // namespace lumbrix::test
