#include "app/pane_table.h"
#include "data/locales.h"
#include "data/settings.h"
#include "fixture/window_test.h"
#include "sample/models/names.h"
#include "support/games.h"
#include "view/wx_text.h"

#include <fmt/core.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

namespace lumbrix::test {
namespace {

const wxSize SmallScreenSize(1024, 768);

std::string Describe(const wxWindow& window)
{
    const wxString label = window.GetLabel();
    const wxRect rect = window.GetRect();
    return fmt::format("{} \"{}\" at {},{} {}x{}", FromWx(window.GetClassInfo()->GetClassName()),
                       FromWx(label.empty() ? window.GetName() : label), rect.x, rect.y, rect.width,
                       rect.height);
}

/// A control whose text or buttons must show whole, so that its best size is what it needs. A
/// label that ends in an ellipsis has a tool tip for the rest.
bool NeedsItsBestSize(const wxWindow& window)
{
    if (const auto* label = dynamic_cast<const wxStaticText*>(&window))
        return !label->HasFlag(wxST_ELLIPSIZE_END);
    return dynamic_cast<const wxButton*>(&window) != nullptr ||
           dynamic_cast<const wxCheckBox*>(&window) != nullptr ||
           dynamic_cast<const wxRadioButton*>(&window) != nullptr ||
           dynamic_cast<const wxToggleButton*>(&window) != nullptr ||
           dynamic_cast<const wxSpinButton*>(&window) != nullptr;
}

/// What the user cannot see whole inside `parent`: a child past its parent's edge, two children
/// on top of each other, a control smaller than it needs. A scrolled window may be taller than it
/// shows, but not wider.
void FindFaults(const wxWindow& parent, std::vector<std::string>& faults)
{
    wxRect room(parent.GetClientSize());
    if (dynamic_cast<const wxScrolledWindow*>(&parent) != nullptr)
        room.height = std::max(room.height, parent.GetVirtualSize().y);
    // GTK places a notebook's pages itself, within its own frame.
    const bool placesItsChildren = dynamic_cast<const wxBookCtrlBase*>(&parent) != nullptr;

    std::vector<const wxWindow*> shown;
    for (const wxWindow* child : parent.GetChildren()) {
        if (child->IsShown() && !child->IsTopLevel())
            shown.push_back(child);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const wxWindow& child = *shown[i];
        const wxRect rect = child.GetRect();
        if (!placesItsChildren && !room.Contains(rect))
            faults.push_back(Describe(child) + " is cut by " + Describe(parent));
        const wxSize best = child.GetBestSize();
        if (NeedsItsBestSize(child) && (best.x > rect.width || best.y > rect.height))
            faults.push_back(Describe(child) + fmt::format(" needs {}x{}", best.x, best.y));
        for (std::size_t j = 0; j < i; ++j) {
            if (shown[j]->GetRect().Intersects(rect))
                faults.push_back(Describe(child) + " overlaps " + Describe(*shown[j]));
        }
        FindFaults(child, faults);
    }
}

/// Each language in a frame of 1024 x 768, the size of a small screen, after a session in English.
class SmallScreen : public WindowTest, public testing::WithParamInterface<int> {
protected:
    SmallScreen()
    {
        home.configure(SampleGameFolder(), "[Locale]\nInterfaceID=0\n");
        Start({"-m", sample::FemaleModel});
        OpenEveryPane();
        DockBesideTheCharacter("Models");
        interfaceID = GetParam();
        Quit();
        Start({"-m", sample::FemaleModel});
        OpenEveryPane();
    }

    void OpenEveryPane()
    {
        prompts.cancel();
        for (const PaneRow& row : PaneTable())
            frame().OpenPane(row.name);
    }

    /// Below the character pane, in its dock; a wide pane goes below everything.
    void DockBesideTheCharacter(const char* name)
    {
        const wxAuiPaneInfo& character = pane(CharacterPaneName);
        wxAuiPaneInfo& docked = pane(name);
        const wxSize size = docked.window->GetSize();
        if (size.x > size.y)
            docked.Dock().Bottom().Layer(character.dock_layer + 1).Row(0);
        else
            docked.Dock().Right().Layer(character.dock_layer).Row(character.dock_row);
        docked.Position(character.dock_pos + 1).Show();
        frame().interfaceManager.Update();
    }

    void ExpectEverythingShows(const std::string& layout)
    {
        frame().interfaceManager.Update();
        Pump();
        ASSERT_EQ(frame().GetSize(), SmallScreenSize);
        for (const PaneRow& row : PaneTable()) {
            const wxAuiPaneInfo& info = pane(row.name);
            if (info.window == nullptr || !info.IsShown())
                continue;
            const std::string where = layout + ", " + row.name + ": ";
            std::vector<std::string> faults;
            FindFaults(*info.window, faults);
            for (const std::string& fault : faults)
                ADD_FAILURE() << where << fault;
            const wxSize window = wxGetTopLevelParent(info.window)->GetSize();
            EXPECT_TRUE(window.x <= SmallScreenSize.x && window.y <= SmallScreenSize.y)
                << where << window.x << "x" << window.y;
        }
    }
};

TEST_P(SmallScreen, NothingIsCutOrOverlapsDockedOrFloating)
{
    const auto floatEveryPane = [this](const std::string& layout) {
        for (const PaneRow& row : PaneTable())
            pane(row.name).Float();
        ExpectEverythingShows(layout + ", floating");
    };
    ExpectEverythingShows("restored");
    floatEveryPane("restored");
    Command(ids::ResetLayout);
    OpenEveryPane();
    ExpectEverythingShows("reset");
    floatEveryPane("reset");

    for (const PaneRow& row : PaneTable()) {
        if (row.placement != Placement::Floating)
            continue;
        for (const PaneRow& other : PaneTable())
            pane(other.name).Hide();
        for (const char* docked : {"fileControl", "animControl", CharacterPaneName})
            pane(docked).Dock().Show();
        DockBesideTheCharacter(row.name);
        ExpectEverythingShows(std::string("docked with ") + row.name);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, SmallScreen, testing::Range(0, LanguageCount));

} // namespace
} // namespace lumbrix::test
