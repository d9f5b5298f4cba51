/*
 * Checks that texts appear in the chosen language, whichever of three sources they come from: the
 * program's own catalogue, that of wxWidgets and that of GTK. The first test loads each catalogue
 * directly. The others write a language into the settings and restart the program, since the
 * interface takes its language at the start. They then read menus, panes, messages and the labels
 * inside native dialogs, while the log has to stay English.
 */
#include "app/translation.h"
#include "data/locales.h"
#include "fixture/pane_test.h"
#include "platform/output_file.h"
#include "support/locales.h"
#include "view/wx_text.h"

#include <gtk/gtk.h>
#include <langinfo.h>
#include <locale.h>
#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/menu.h>

#include <clocale>

namespace lumbrix::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

/// The texts of the labels in a GTK widget and everything inside it.
void CollectLabels(GtkWidget* widget, void* labels)
{
    if (GTK_IS_LABEL(widget))
        static_cast<std::vector<std::string>*>(labels)->emplace_back(
            gtk_label_get_text(GTK_LABEL(widget)));
    // GTK hands the callback its children, internal ones included, and passes the vector along as
    // the untyped pointer. A dialog's own buttons are reached in this way.
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), CollectLabels, labels);
}

TEST(Translation, EachLanguageGetsItsOwnCatalogueAndWxWidgetsOne)
{
    const Home home;
    const struct {
        std::string ours;
        /// wxWidgets has no Korean catalogue.
        std::string wxWidgets;
    } words[LanguageCount] = {
        {"Language", "Choose colour"}, {"언어", "Choose colour"}, {"Langue", "Choisir la couleur"},
        {"Sprache", "Farbe wählen"},   {"语言", "选择颜色"},      {"語言", "選擇顏色"},
        {"Idioma", "Elija un color"},  {"Язык", "Выберите цвет"},
    };
    // The index into the table is the language's number as the settings store it: 3 is German, as
    // in the tests below.
    for (int language = 0; language < LanguageCount; ++language) {
        LoadTranslation(language);
        EXPECT_EQ(Translate("Language"), words[language].ours);
        // The wording is that of wxWidgets. Without a catalogue for it the text comes back as it
        // was asked for, which is what the Korean row expects.
        EXPECT_EQ(Translate("Choose colour"), words[language].wxWidgets) << language;
        // Deletes the installed translations, so that the next language cannot fall back on this
        // one's words.
        wxTranslations::Set(nullptr);
    }
}

using GermanWindow = PaneTest;

TEST_F(GermanWindow, SpeaksGermanWithoutTheSystemLocale)
{
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    // The fixture has already started the program, and a change of language needs a new start.
    Quit();
    home.configure(home.path(), "[Locale]\nInterfaceID=3\n");
    Start({"-m", Beast});

    EXPECT_EQ(frame().GetMenuBar()->GetMenuLabel(0), "&Datei");
    // The part after the tab is the shortcut, which must come through the translation unchanged.
    EXPECT_EQ(frame().GetMenuBar()->GetLabel(ids::SaveScreenshot), "Screenshot speichern\tF12");
    EXPECT_EQ(pane("fileControl").caption, "Dateiliste");
    EXPECT_EQ(TextOf(ids::AnimAdd), "Hinzufügen");
    EXPECT_THAT(Entries(ids::ModelGeosets), testing::Contains(HasSubstr("Frisuren")));
    // wxWidgets' own words.
    const wxColourDialog chooser(&frame());
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(chooser.GetHandle())), "Farbe wählen");

    // What the layers below the windows have to say is German too, but not in the log.
    SelectInTree("Item\\Antique.m2");
    // Thrown inside a command, the error becomes a message to the user. Its inner reason has to be
    // translated as well, while the log line keeps the English text.
    RunCommand([] { throw FileError("a.gif", "Unknown GIF error"); });
    EXPECT_THAT(
        prompts.takeMessages(),
        ElementsAre(AllOf(StartsWith("Fehler: Modell"), HasSubstr("Modells Item\\Antique.m2 ist")),
                    "Fehler: \"a.gif\" konnte nicht geschrieben werden: Unbekannter GIF-Fehler"));
    EXPECT_THAT(home.log(), HasSubstr("Could not write \"a.gif\": Unknown GIF error"));
}

TEST_F(GermanWindow, GtkSpeaksGermanWhereTheSystemHasTheLocale)
{
    const char* german = GermanSystemLocale();
    Quit();
    home.configure(home.path(), "[Locale]\nInterfaceID=3\n");
    Start();
    // The GUI thread's own locale: the process's stays as it was for the other threads.
    const locale_t current = uselocale(static_cast<locale_t>(nullptr));
    EXPECT_STREQ(nl_langinfo_l(_NL_LOCALE_NAME(LC_MESSAGES), current), german);
    EXPECT_STREQ(nl_langinfo_l(_NL_LOCALE_NAME(LC_CTYPE), current), german);
    // Words and characters are German, but numbers keep the "C" format with its decimal point.
    EXPECT_STREQ(nl_langinfo_l(_NL_LOCALE_NAME(LC_NUMERIC), current), "C");
    // A null locale only asks for the current one and sets nothing.
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");

    // Never shown: the labels exist as soon as the dialog is built. Both words expected below are
    // GTK's own.
    const wxFileDialog chooser(&frame(), {}, {}, {}, "*", wxFD_SAVE);
    std::vector<std::string> labels;
    CollectLabels(chooser.GetHandle(), &labels);
    EXPECT_THAT(labels, Contains("Abbrechen"));
    EXPECT_THAT(labels, Contains("Andere Orte"));
}

} // namespace
} // namespace lumbrix::test
