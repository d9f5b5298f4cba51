/*
 * Keeps an action for each command id and, for check entries, a test that tells the state of the
 * mark. The state itself stays in the caller's variables and is asked for anew each time.
 */
#include "app/commands.h"

#include "panes/prompts.h"

#include <wx/menu.h>

namespace lumbrix {

void Commands::On(int id, std::function<void()> action)
{
    // A second action for the same id replaces the first.
    actions[id] = std::move(action);
}

void Commands::OnCheck(int id, std::function<bool()> isChecked, std::function<void(bool)> set)
{
    // `isChecked` is copied here because the next line moves it away.
    On(id, [isChecked, set = std::move(set)] { set(!isChecked()); });
    checkMarks[id] = std::move(isChecked);
}

void Commands::OnCheck(int id, bool& flag)
{
    OnCheck(
        id, [&flag] { return flag; }, [&flag](bool checked) { flag = checked; });
}

void Commands::Run(int id, wxWindow& raiser) const
{
    if (const auto found = actions.find(id); found != actions.end())
        RunCommand(found->second, &raiser);
}

void Commands::UpdateCheckMarks(wxMenuBar& menuBar) const
{
    for (const auto& [id, isChecked] : checkMarks) {
        // Each id given to `OnCheck` needs an entry in this menu bar, as `FindItem` gives null for
        // others.
        wxMenuItem* entry = menuBar.FindItem(id);
        const bool checked = isChecked();
        // A radio entry loses its mark only to another of its group.
        if (checked || !entry->IsRadio())
            entry->Check(checked);
    }
}

} // namespace lumbrix
