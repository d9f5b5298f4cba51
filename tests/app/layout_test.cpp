#include "app/pane_table.h"
#include "data/locales.h"
#include "data/settings.h"
#include "fixture/choice_input.h"
#include "fixture/window_test.h"
#include "panes/prompts.h"
#include "sample/models/names.h"
#include "support/games.h"
#include "view/wx_text.h"

#include <fmt/core.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/aui/dockart.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <map>
#include <optional>

namespace lumbrix::test {
namespace {

const wxSize SmallScreenSize(1024, 768);
/// What GTK calls a scroll bar that shows only under the pointer; it has no name for it.
constexpr const char* OverlayBarClass = "overlay-indicator";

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

/// The windows of wxWidgets by their GTK widgets, to name what GTK holds.
void MapWidgets(wxWindow& window, std::map<GtkWidget*, wxWindow*>& owners)
{
    owners.emplace(window.GetHandle(), &window);
    for (wxWindow* child : window.GetChildren())
        MapWidgets(*child, owners);
}

std::string DescribeWidget(GtkWidget* widget, const std::map<GtkWidget*, wxWindow*>& owners)
{
    std::string path = G_OBJECT_TYPE_NAME(widget);
    for (GtkWidget* inside = widget; inside != nullptr; inside = gtk_widget_get_parent(inside)) {
        if (const auto owner = owners.find(inside); owner != owners.end())
            return path + " of " + Describe(*owner->second);
    }
    return path;
}

/// Whether a scroll bar shows where the window has more than it shows. GTK shows the bar of a
/// window with more than its page, but an overlay bar only while the pointer is on it.
bool HidesMore(GtkAdjustment* adjustment, GtkWidget* bar, GtkPolicyType policy)
{
    const double more = gtk_adjustment_get_upper(adjustment) - gtk_adjustment_get_lower(adjustment);
    if (more <= gtk_adjustment_get_page_size(adjustment))
        return false;
    return policy == GTK_POLICY_NEVER || policy == GTK_POLICY_EXTERNAL ||
           !gtk_widget_get_child_visible(bar) ||
           gtk_style_context_has_class(gtk_widget_get_style_context(bar), OverlayBarClass);
}

struct ScrollingCheck {
    const std::map<GtkWidget*, wxWindow*>& owners;
    std::vector<std::string>& faults;
};

/// Every scrolled window on the screen, those that GTK makes for lists, trees and dialogs too.
void FindHiddenScrollingIn(GtkWidget* widget, void* data)
{
    if (!gtk_widget_get_mapped(widget))
        return;
    auto& check = *static_cast<ScrollingCheck*>(data);
    if (GTK_IS_SCROLLED_WINDOW(widget)) {
        auto* scrolled = GTK_SCROLLED_WINDOW(widget);
        GtkPolicyType across = GTK_POLICY_AUTOMATIC;
        GtkPolicyType down = GTK_POLICY_AUTOMATIC;
        gtk_scrolled_window_get_policy(scrolled, &across, &down);
        GtkAdjustment* vertical = gtk_scrolled_window_get_vadjustment(scrolled);
        GtkAdjustment* horizontal = gtk_scrolled_window_get_hadjustment(scrolled);
        const auto fault = [&](GtkAdjustment* adjustment, const char* direction) {
            check.faults.push_back(fmt::format(
                "{} shows {} of {} {} without a scroll bar", DescribeWidget(widget, check.owners),
                gtk_adjustment_get_page_size(adjustment),
                gtk_adjustment_get_upper(adjustment) - gtk_adjustment_get_lower(adjustment),
                direction));
        };
        if (HidesMore(vertical, gtk_scrolled_window_get_vscrollbar(scrolled), down))
            fault(vertical, "down");
        if (HidesMore(horizontal, gtk_scrolled_window_get_hscrollbar(scrolled), across))
            fault(horizontal, "across");
    }
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), FindHiddenScrollingIn, data);
}

std::vector<std::string> FindHiddenScrollingNow()
{
    std::vector<std::string> faults;
    for (wxWindow* window : wxTopLevelWindows) {
        if (!window->IsShown())
            continue;
        std::map<GtkWidget*, wxWindow*> owners;
        MapWidgets(*window, owners);
        ScrollingCheck check{owners, faults};
        FindHiddenScrollingIn(window->GetHandle(), &check);
    }
    return faults;
}

/// In every window on the screen, a list, tree or pane that has more than it shows says so. GTK
/// shows a scroll bar when it next lays the window out, in its next frame after the content
/// changed; on a busy machine, a frame of the sanitized build may take seconds. So a bar fails only
/// when it is still missing after the patience of `PumpUntil`.
std::vector<std::string> FindHiddenScrolling()
{
    std::vector<std::string> faults = FindHiddenScrollingNow();
    const auto allShown = [&] {
        faults = FindHiddenScrollingNow();
        return faults.empty();
    };
    if (faults.empty() || PumpUntil(allShown))
        return {};
    return faults;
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

template <class Control>
const Control* FindChild(const wxWindow& parent)
{
    for (const wxWindow* child : parent.GetChildren()) {
        if (const auto* found = dynamic_cast<const Control*>(child))
            return found;
        if (const Control* inside = FindChild<Control>(*child))
            return inside;
    }
    return nullptr;
}

wxDialog* ModalDialog()
{
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog != nullptr && dialog->IsModal())
            return dialog;
    }
    return nullptr;
}

/// Room of the frame that neither the canvas nor a docked pane takes, such as what a dock keeps
/// beside a pane that does not fill it.
std::optional<std::string> FindEmptyRoom(wxAuiManager& docking)
{
    constexpr int Step = 8;
    const int caption = docking.GetArtProvider()->GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
    std::vector<wxRect> taken;
    wxAuiPaneInfoArray& panes = docking.GetAllPanes();
    for (std::size_t i = 0; i < panes.GetCount(); ++i) {
        const wxAuiPaneInfo& pane = panes[i];
        if (!pane.IsShown() || pane.IsFloating())
            continue;
        // A pane's rectangle leaves out its caption; sashes and borders lie between the panes.
        wxRect rect = pane.rect;
        if (pane.HasCaption()) {
            rect.y -= caption;
            rect.height += caption;
        }
        taken.push_back(rect.Inflate(Step));
    }
    const wxSize frame = docking.GetManagedWindow()->GetClientSize();
    int empty = 0;
    wxPoint first;
    for (int y = 0; y < frame.y; y += Step) {
        for (int x = 0; x < frame.x; x += Step) {
            const wxPoint point(x, y);
            if (std::ranges::none_of(taken,
                                     [&](const wxRect& rect) { return rect.Contains(point); }) &&
                empty++ == 0)
                first = point;
        }
    }
    if (empty == 0)
        return std::nullopt;
    return fmt::format("about {} px² of the frame are empty, from {},{}", empty * Step * Step,
                       first.x, first.y);
}

/// A pane that floats by default, docked with the file, animation and character panes. Dropped on
/// the frame's edge, a pane goes into a new outer layer, at the height of the pointer.
struct Docking {
    const char* pane;
    const char* where;
    /// Zero for the character pane's own dock.
    int edge;
    bool withCharacter;
};

/// The canvas column is narrowest with a third column beside the character pane.
constexpr Docking EdgeDockings[] = {
    {"Models", "at the right edge, beside the character pane", wxAUI_DOCK_RIGHT, true},
    {"Lighting", "at the left edge, the character pane closed", wxAUI_DOCK_LEFT, false},
};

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

    /// A wide pane goes to the bottom edge.
    void DockAtTheEdge(const char* name, int edge)
    {
        wxAuiPaneInfo& docked = pane(name);
        const wxSize size = docked.window->GetSize();
        int outerLayer = 0;
        for (const PaneRow& row : PaneTable()) {
            if (const wxAuiPaneInfo& other = pane(row.name); other.IsDocked() && &other != &docked)
                outerLayer = std::max(outerLayer, other.dock_layer);
        }
        docked.Dock().Direction(size.x > size.y ? wxAUI_DOCK_BOTTOM : edge).Layer(outerLayer + 1);
        docked.Row(0).Position(SmallScreenSize.y / 2).Show();
        frame().interfaceManager.Update();
    }

    void ExpectShowsDocked(const Docking& docking)
    {
        for (const PaneRow& row : PaneTable())
            pane(row.name).Hide();
        for (const char* docked : {"fileControl", "animControl", CharacterPaneName})
            pane(docked).Dock().Show();
        pane(CharacterPaneName).Show(docking.withCharacter);
        if (docking.edge == 0)
            DockBesideTheCharacter(docking.pane);
        else
            DockAtTheEdge(docking.pane, docking.edge);
        ExpectEverythingShows(fmt::format("{} docked {}", docking.pane, docking.where));
    }

    void ExpectEverythingShows(const std::string& layout)
    {
        frame().interfaceManager.Update();
        Pump();
        ASSERT_EQ(frame().GetSize(), SmallScreenSize);
        if (const auto empty = FindEmptyRoom(frame().interfaceManager))
            ADD_FAILURE() << layout << ": " << *empty;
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
        for (const std::string& fault : FindHiddenScrolling())
            ADD_FAILURE() << layout << ": " << fault;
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
        if (row.placement == Placement::Floating)
            ExpectShowsDocked({row.name, "below the character pane", 0, true});
    }
    for (const Docking& docking : EdgeDockings) {
        ExpectShowsDocked(docking);
        // Its rows flow to fit the narrow column, so nothing of it needs scrolling.
        const wxWindow& animation = *pane("animControl").window;
        EXPECT_LE(animation.GetVirtualSize().y, animation.GetClientSize().y)
            << "the animation pane, " << docking.pane << " docked " << docking.where;
    }
}

TEST_P(SmallScreen, ARiderShowsWholeInTheDefaultLayout)
{
    Command(ids::ResetLayout);
    Command(ids::MountCharacter);
    Choose("dunestrider");
    ExpectEverythingShows("mounted");
}

TEST_P(SmallScreen, TheLanguageDialogShowsThatItHoldsMore)
{
    // The desktop's own dialog, which the scripted user otherwise stands in for.
    SetPrompter(nullptr);
    std::vector<std::string> faults;
    wxTheApp->CallAfter([&] {
        // Until GTK has measured the list's languages.
        EXPECT_TRUE(PumpUntil([] {
            const wxDialog* dialog = ModalDialog();
            const wxListBox* list = dialog != nullptr ? FindChild<wxListBox>(*dialog) : nullptr;
            return list != nullptr && gtk_adjustment_get_upper(gtk_scrolled_window_get_vadjustment(
                                          GTK_SCROLLED_WINDOW(list->GetHandle()))) > 0;
        }));
        faults = FindHiddenScrolling();
        if (wxDialog* dialog = ModalDialog())
            dialog->EndModal(wxID_CANCEL);
    });
    Command(ids::Language);
    SetPrompter(&prompts);
    EXPECT_TRUE(PumpUntil([] { return ModalDialog() == nullptr; }));
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, SmallScreen, testing::Range(0, LanguageCount));

} // namespace
} // namespace lumbrix::test
