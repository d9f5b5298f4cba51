/*
 * Times the item choice dialog with 30,000 made-up weapons: first its opening, then the last key
 * of a filter. The yardstick for both is a plain wx list view filled with the same names. The
 * windows need `StartWindows` first, and each timed step includes the events that it sets off. Row
 * counts confirm that the list shows the right items.
 */
#include "bench/bench.h"
#include "bench/installation.h"
#include "data/item_list.h"
#include "panes/character/choice_dialog.h"
#include "panes/ids.h"
#include "view/wx_text.h"

#include <fmt/core.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <chrono>

namespace lumbrix::bench {
namespace {

constexpr int ItemCount = 30000;
constexpr int KindCount = 12;
constexpr int WeaponClass = 2;
constexpr std::array Nouns{"Sword", "Hammer", "Cleaver", "Rapier", "Cudgel"};

void AddWeapons(sample::Game& game)
{
    for (int kind = 0; kind < KindCount; ++kind) {
        game.addRow(itemsubclassdb, {{ItemSubClassDB::ItemClass(), WeaponClass},
                                     {ItemSubClassDB::Subclass(), kind},
                                     {ItemSubClassDB::Name(),
                                      sample::EveryLanguage{fmt::format("Kind {}", kind)}}});
    }
    // The ids run from 1 to 30,000, so each of the 12 kinds gets 2,500 items.
    for (int id = 1; id <= ItemCount; ++id) {
        game.addRow(itemdb, {{ItemDB::ID, id},
                             {ItemDB::DisplayID, id},
                             {ItemDB::InventoryType, InventoryType::OneHanded},
                             {ItemDB::ItemClass, WeaponClass},
                             {ItemDB::Subclass, id % KindCount}});
        game.addRow(itemdisplaydb, {{ItemDisplayInfoDB::ID, id}});
        // Each noun names every fifth item: id 7 becomes a "Cleaver", as 7 % 5 is 2, and the 6,000
        // ids divisible by 5 become swords.
        game.addItem(id, 1, fmt::format("Weathered {} of the Vale", Nouns[id % Nouns.size()]));
    }
}

void StartWindows()
{
    // Set before `wxEntryStart`, which then uses this application object.
    wxApp::SetInstance(new wxApp);
    int argumentCount = 0;
    Require(wxEntryStart(argumentCount, static_cast<char**>(nullptr)), "a display");
    // `wxYield` in `SecondsOf` works through the active event loop, and no main loop runs here to
    // provide one.
    wxEventLoopBase::SetActive(new wxEventLoop);
}

/// With the events that the work causes.
double SecondsOf(const Work& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    // Handles the pending events before the clock is read, so that work put off to them counts
    // too.
    wxYield();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double FillPlainList()
{
    wxDialog dialog(nullptr, wxID_ANY, "Items");
    // The dialog owns the list and deletes it.
    auto* list = new wxListView(&dialog);
    list->AppendColumn("Item");
    // Shown first, with its time thrown away, so that the figure covers the rows alone.
    SecondsOf([&] { dialog.Show(); });
    return SecondsOf([&] {
        for (const ItemRecord& item : items.records())
            list->InsertItem(list->GetItemCount(), ToWx(item.name));
    });
}

int RowCount(const wxWindow& dialog)
{
    // The cast is unchecked: the dialog must have a list view under this id.
    return static_cast<wxListView*>(dialog.FindWindow(ids::ChoiceList))->GetItemCount();
}

const Benchmark choices("character/choices", [] {
    const ArchiveSet archives = sample::OpenGame(Install("choices", AddWeapons));
    StartWindows();

    std::unique_ptr<wxDialog> dialog;
    const auto open = [&] {
        // Destroys the dialog of the round before outside the timed part.
        dialog.reset();
        return SecondsOf([&] {
            dialog.reset(NewFilteredDialog(
                nullptr, {"Choose", "Items", SlotItemChoices(CharSlot::RightHand)}));
            dialog->Show();
        });
    };
    // If filling the plain list takes 500 ms, opening the dialog may take 12 ms.
    CompareOwnTimes({"Opening a choice of 30,000 items", "filling a list view", 0.024}, open,
                    FillPlainList);
    // The list has one row beyond the items, here 30,001 in all; the count after filtering
    // includes it too.
    Require(RowCount(*dialog) == ItemCount + 1, "all items in the list");

    // Belongs to the dialog opened last. Calling `open` again would destroy it and leave this
    // reference dangling.
    auto& filter = *static_cast<wxTextCtrl*>(dialog->FindWindow(ids::ChoiceFilterText));
    // Each filter has a limit of its own: a set of letters costs the matcher more than a wildcard.
    for (const auto& filterAndLimit :
         {std::pair<std::string, double>{"e*sw?r", 0.0025}, {"sw[aeo]r", 0.016}}) {
        const std::string& typed = filterAndLimit.first;
        const auto typeLastKey = [&] {
            // `ChangeValue` sends no text event, but `AppendText` does. For "e*sw?r" the text is
            // first set to "e*sw?", and only the final "r" is timed.
            SecondsOf([&] { filter.ChangeValue(typed.substr(0, typed.size() - 1)); });
            return SecondsOf([&] { filter.AppendText(typed.back()); });
        };
        CompareOwnTimes(
            {"The last key of the filter " + typed, "filling a list view", filterAndLimit.second},
            typeLastKey, FillPlainList);
        // 30,000 items over 5 nouns leave 6,000 swords, so 6,001 rows; a filter that matched too
        // much or too little would fail here.
        Require(RowCount(*dialog) == ItemCount / Nouns.size() + 1, "only the swords in the list");
    }
});

} // namespace
} // namespace lumbrix::bench
