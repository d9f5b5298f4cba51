#include "app/model_viewer.h"
#include "app/pane_table.h"
#include "panes/anim_control.h"
#include "panes/controls.h"
#include "panes/pane.h"
#include "platform/log.h"
#include "view/model_canvas.h"

#include <algorithm>
#include <utility>

namespace lumbrix {
namespace {

/// The side panes run the frame's full height, outside the bottom pane.
constexpr int BottomLayer = 1;
constexpr int SideLayer = 2;

/// What a floating pane leaves of the screen's height for its title bar.
constexpr int TitleBarRoom = 48;

/// The most of the frame's width that a side dock may take, and of its height a bottom one: the
/// animation pane's rows need half of a small screen where they flow beside two docks.
constexpr double WidestDock = 1.0 / 3;
constexpr double HighestDock = 0.5;

wxAuiPaneInfo CanvasInfo()
{
    return wxAuiPaneInfo().Name("canvas").Caption(_("OpenGL Canvas")).CentrePane();
}

/// The most that a pane may take of the screen. Asking the window system costs several round trips,
/// so a walk over the panes asks once.
wxSize ScreenRoom(const wxWindow& frame)
{
    return ScreenArea(frame).GetSize() - wxSize(0, TitleBarRoom);
}

wxSize StartSize(const PaneRow& row, const Pane& pane, const wxSize& room)
{
    // Wide enough for a scroll bar beside the content, should the window become too low for it.
    wxSize size(pane.leastWidth(), pane.contentSize().y);
    size.IncTo({row.width, row.height});
    size.DecTo(room);
    return size;
}

wxAuiPaneInfo DefaultInfo(const PaneRow& row, const Pane& pane, const wxSize& room)
{
    wxAuiPaneInfo info;
    info.Name(row.name).Caption(wxGetTranslation(row.caption));
    // A dock is never narrower than its panes' content, whatever width was stored or dragged.
    info.BestSize(StartSize(row, pane, room)).MinSize(pane.leastWidth(), wxDefaultCoord);
    switch (row.placement) {
    case Placement::Left:
        return info.Left().Layer(SideLayer);
    case Placement::Right:
        return info.Right().Layer(SideLayer);
    case Placement::Bottom:
        return info.Bottom().Layer(BottomLayer);
    case Placement::Floating:
    case Placement::Undockable:
        break;
    }
    return info.Float().Hide().Dockable(row.placement == Placement::Floating);
}

} // namespace

void ModelViewer::LayOutPanes()
{
    // The manager would give every floating pane a window of its own at once, shown or not, which
    // slows the start down. For the update, a hidden one that has none yet counts as docked.
    std::vector<wxAuiPaneInfo*> waiting;
    wxAuiPaneInfoArray& panes = interfaceManager.GetAllPanes();
    for (std::size_t i = 0; i < panes.GetCount(); ++i) {
        wxAuiPaneInfo& info = panes[i];
        if (info.IsFloating() && !info.IsShown() && info.frame == nullptr)
            waiting.push_back(&info.Dock());
    }
    interfaceManager.Update();
    for (wxAuiPaneInfo* info : waiting)
        info->Float();
}

Pane* ModelViewer::findPane(const char* name)
{
    return static_cast<Pane*>(interfaceManager.GetPane(name).window);
}

Pane& ModelViewer::AddPane(const PaneRow& row, const wxSize& room)
{
    Pane& pane = *row.create(*this);
    interfaceManager.AddPane(&pane, DefaultInfo(row, pane, room));
    interfaceManager.KeepFloatingSize(pane, row.has(PaneRow::FixedSize));
    return pane;
}

void ModelViewer::InitDocking()
{
    Log("Initiating GUI Docking.");
    interfaceManager.SetManagedWindow(this);
    interfaceManager.SetDockSizeConstraint(WidestDock, HighestDock);
    interfaceManager.AddPane(canvas, CanvasInfo());
    const wxSize room = ScreenRoom(*this);
    for (const PaneRow& row : PaneTable()) {
        if (!row.has(PaneRow::OnFirstUse))
            AddPane(row, room);
    }
}

void ModelViewer::OpenPane(std::string_view name)
{
    if (name == CharacterPaneName && !isChar())
        return;
    const PaneRow& row = *std::ranges::find(PaneTable(), name, &PaneRow::name);
    Pane* existing = findPane(row.name);
    Pane& pane = existing != nullptr ? *existing : AddPane(row, ScreenRoom(*this));
    ShowPane(pane, true);
    pane.Open();
}

bool ModelViewer::Show(bool show)
{
    const bool changed = wxFrame::Show(show);
    if (show) {
        for (wxWindow* pane : std::exchange(panesAfterFrame, {}))
            ShowPane(*pane, true);
    }
    return changed;
}

void ModelViewer::ShowPane(wxWindow& pane, bool show)
{
    wxAuiPaneInfo& info = interfaceManager.GetPane(&pane);
    if (info.IsShown() == show) {
        // It may lie below other windows or be minimised; a newly shown one comes up on top.
        if (show && info.IsFloating() && info.frame != nullptr)
            info.frame->Raise();
        return;
    }
    // A pane that has never been shown has no position, or the one of its unmapped frame, 0, 0.
    if (info.IsFloating() && info.floating_pos.x <= 0 && info.floating_pos.y <= 0)
        info.FloatingPosition(
            wxRect(info.best_size).CentreIn(canvas->GetScreenRect()).GetTopLeft());
    info.Show(show);
    LayOutPanes();
}

void ModelViewer::FitPaneHeight(Pane& pane)
{
    wxAuiPaneInfo& info = interfaceManager.GetPane(&pane);
    if (!info.IsOk())
        return;
    const int height = pane.fittingHeight(pane.GetSize().x);
    if (info.IsFloating()) {
        // A pane that has never been shown has no window of its own yet.
        if (info.frame != nullptr)
            info.frame->SetClientSize(pane.GetSize().x, height);
    } else if (info.dock_direction == wxAUI_DOCK_BOTTOM || info.dock_direction == wxAUI_DOCK_TOP) {
        // A dock takes its pane's best size only while that pane is fixed.
        info.BestSize(info.best_size.x, height).Fixed();
        LayOutPanes();
        info.Resizable();
        LayOutPanes();
    }
}

int ModelViewer::AnimationPaneGrowth(int canvasWidth)
{
    const wxAuiPaneInfo& info = interfaceManager.GetPane(animControl);
    if (!info.IsShown() || !info.IsDocked() || info.dock_direction != wxAUI_DOCK_BOTTOM)
        return 0;
    const int width = animControl->GetSize().x + canvasWidth - canvas->GetClientSize().x;
    return animControl->heightAt(width) - animControl->GetSize().y;
}

int ModelViewer::MakeRoomForCanvas(int width, int screenWidth)
{
    const auto room = [&] { return screenWidth - (GetSize().x - canvas->GetClientSize().x); };
    const auto widest = [&] { return room() + interfaceManager.SideDockSlack(); };
    // Hiding a pane is worth it only for the size asked for.
    std::vector<wxWindow*> hidden;
    for (const PaneRow& row : PaneTable()) {
        const wxAuiPaneInfo& info = interfaceManager.GetPane(row.name);
        if (widest() >= width)
            break;
        if (info.IsOk() && info.IsShown() && info.IsDocked() &&
            IsSideDirection(info.dock_direction)) {
            hidden.push_back(info.window);
            ShowPane(*info.window, false);
        }
    }
    if (widest() < width) {
        for (wxWindow* pane : hidden)
            ShowPane(*pane, true);
    }

    if (width > room()) {
        interfaceManager.NarrowSideDocks(width - room());
        LayOutPanes();
    }
    return widest();
}

void ModelViewer::UpdateCharacterPane()
{
    Pane* pane = findPane(CharacterPaneName);
    if (pane != nullptr)
        ShowPane(*pane, isChar());
}

void ModelViewer::ResetLayout()
{
    const wxSize room = ScreenRoom(*this);
    for (const PaneRow& row : PaneTable()) {
        Pane* pane = findPane(row.name);
        if (pane == nullptr || row.has(PaneRow::SurvivesReset))
            continue;
        interfaceManager.DetachPane(pane);
        interfaceManager.AddPane(pane, DefaultInfo(row, *pane, room));
        interfaceManager.KeepFloatingSize(*pane, row.has(PaneRow::FixedSize) &&
                                                     row.placement != Placement::Undockable);
    }
    interfaceManager.DetachPane(canvas);
    interfaceManager.AddPane(canvas, CanvasInfo());
    LayOutPanes();
    UpdateCharacterPane();
}

bool ModelViewer::RestoreLayout(const wxString& layout)
{
    if (!interfaceManager.LoadPerspective(layout, false))
        return false;
    interfaceManager.GetPane(canvas).Show();
    const wxSize room = ScreenRoom(*this);
    for (const PaneRow& row : PaneTable()) {
        Pane* pane = findPane(row.name);
        if (pane == nullptr)
            continue;
        // The stored caption and sizes may be those of another language.
        const wxAuiPaneInfo fresh = DefaultInfo(row, *pane, room);
        wxAuiPaneInfo& info = interfaceManager.GetPane(pane);
        // Layouts of earlier versions may hold panes that cannot be resized.
        info.Caption(fresh.caption).MinSize(fresh.min_size).Resizable();
        if (row.has(PaneRow::FixedSize) || info.best_size.x < fresh.best_size.x)
            info.BestSize(fresh.best_size).FloatingSize(wxDefaultSize);
        if (row.has(PaneRow::StartsHidden))
            info.Hide();
        if (!IsShown() && info.IsFloating() && info.IsShown()) {
            info.Hide();
            panesAfterFrame.push_back(pane);
        }
    }
    LayOutPanes();
    UpdateCharacterPane();
    return true;
}

} // namespace lumbrix
