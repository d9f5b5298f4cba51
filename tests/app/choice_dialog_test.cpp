/*
 * Tests the choice dialog on a small list: text filters and category ticks narrow the rows, and
 * the callback collects what is chosen.
 */
#include "fixture/choice_input.h"
#include "fixture/window_test.h"
#include "panes/character/choice_dialog.h"
#include "platform/scope_exit.h"

#include <wx/log.h>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;

using ChoiceDialogs = WindowTest;

TEST_F(ChoiceDialogs, NarrowTheListAndReportEachSelection)
{
    Start();
    std::vector<int> reported;
    // The third value is an index into the categories, 0 if left out. "Lost" points past the two
    // there are, so it never shows.
    const ChoiceList list{.choices = {{"none"},
                                      {"Broad Sword", 11, 1},
                                      {"Sward", 12},
                                      {"Äxte", 13, 1},
                                      {"Lost", 14, 2}},
                          .categories = {{"Grass"}, {"Blade", 2}},
                          .keepFirst = true};
    auto* dialog = new CategoryChoiceDialog(
        &frame(), {"Choose", "Test", list, [&](int number) { reported.push_back(number); }});
    dialog->Show();
    dialog->SelectNumber(12);
    EXPECT_THAT(Entries(ids::ChoiceCategories), ElementsAre("Grass", "Blade (2-handed)"));

    // Catches what wxWidgets logs about a malformed pattern such as "["; the user must see none of
    // it.
    wxLogBuffer errors;
    const ScopeExit restore(
        [log = wxLog::SetActiveTarget(&errors)] { wxLog::SetActiveTarget(log); });
    // `keepFirst` holds "none" in place under each filter. Case is ignored, and the order of the
    // parts counts, so "sword*b" finds nothing.
    const std::pair<const char*, std::vector<std::string>> filters[] = {
        {"sword", {"none", "Broad Sword"}},
        {"b**SWORD", {"none", "Broad Sword"}},
        {"^s|äx", {"none", "Sward", "Äxte"}},
        {"sword*b", {"none"}},
        {"?xte", {"none", "Äxte"}},
        {".", {"none", "Broad Sword", "Sward", "Äxte"}},
        {"[", {"none"}},
        {"sw?rd", {"none", "Broad Sword", "Sward"}},
    };
    for (const auto& [filter, rows] : filters) {
        Type(ids::ChoiceFilterText, filter);
        EXPECT_EQ(ChoiceRows(), rows) << filter;
    }
    EXPECT_EQ(errors.GetBuffer(), "");
    // Several filters hid this row, and its selection came back with it.
    EXPECT_EQ(SelectedChoice(), "Sward");

    ToggleEntry(ids::ChoiceCategories, 0);
    Click(ids::ChoiceFilterClear);
    EXPECT_THAT(ChoiceRows(), ElementsAre("none", "Broad Sword", "Äxte"));
    EXPECT_EQ(SelectedChoice(), "");
    Choose("Äxte");
    // The position in the whole list, not among the visible rows, where it would be 2.
    EXPECT_EQ(dialog->GetSelection(), 3);

    // A double click leaves its category as the only one ticked.
    wxCommandEvent doubleClick(wxEVT_LISTBOX_DCLICK, ids::ChoiceCategories);
    doubleClick.SetInt(0);
    Find(ids::ChoiceCategories).ProcessWindowEvent(doubleClick);
    EXPECT_THAT(ChoiceRows(), ElementsAre("none", "Sward"));

    dialog->Close();
    Pump();
    EXPECT_FALSE(dialog->IsShown());
    // Neither SelectNumber nor filtering reports anything; only the pick made in the list does.
    EXPECT_THAT(reported, ElementsAre(13));
}

} // namespace
} // namespace lumbrix::test
