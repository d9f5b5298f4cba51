/*
 * Builds the pane that drives the selected model's animation player and keeps its widgets in step
 * with that player. The constructor creates the widgets row by row, and their callbacks act on
 * whatever the global selection pointers name at that moment. Choosing a model clears the old
 * selection, sets the new one and then fills the lists, in that order, because the filling code
 * reads the pointer. When the scene drops the selected object the selection is cleared, so later
 * callbacks find null. The rows wrap, so the pane's height has to be fitted again after a change
 * of width or of visible controls.
 */
#include "panes/anim_control.h"

#include "data/skin_search.h"
#include "panes/controls.h"
#include "panes/ids.h"
#include "platform/log.h"
#include "scene/model/model.h"
#include "scene/scene.h"
#include "scene/world/wmo.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

namespace lumbrix {
namespace {

constexpr int MostLoops = 9;
constexpr int SplitBoneColumns = 2;
constexpr int LoopListWidth = 60;
constexpr int WorldObjectLabelWidth = 192;

// The speed sliders count tenths.
constexpr int NormalSpeed = 10;
constexpr int HighestSpeed = 40;

/// More would run into one another.
constexpr int MostFrameTicks = 20;

wxString SpeedText(float speed)
{
    return wxString::Format(_("Speed: %.1fx"), speed);
}

wxString FrameText(int frame)
{
    return wxString::Format(_("Frame: %i"), frame);
}

/// A label that keeps its neighbours still while its text changes.
wxStaticText* NewReadout(wxWindow* parent, const wxString& text, const wxString& widestText)
{
    // The label is created with the widest text only to measure it. The minimum size taken from
    // that stays when the real text replaces it.
    wxStaticText* label = NewLabel(parent, widestText);
    label->SetMinSize(label->GetBestSize());
    label->SetLabel(text);
    return label;
}

wxSlider* NewSpeedSlider(wxWindow* parent, int id, int lowest, std::function<void(float)> onMove)
{
    wxSlider* slider = NewSlider(
        parent, id, {.min = lowest, .max = HighestSpeed, .value = NormalSpeed},
        [onMove = std::move(onMove)](int tenths) { onMove(tenths / float{NormalSpeed}); });
    // Marks 10, 20 and 30, which are 1.0x, 2.0x and 3.0x. The loop stops short of the slider's end
    // at 40.
    for (int tick = NormalSpeed; tick < HighestSpeed; tick += NormalSpeed)
        slider->SetTick(tick);
    return slider;
}

void MoveSpeedSlider(wxSlider& slider, float speed)
{
    // Rounds, because a product that lands just below a whole tenth would otherwise be cut to the
    // tenth before it.
    slider.SetValue(static_cast<int>(std::lround(speed * NormalSpeed)));
}

} // namespace

AnimControl::AnimControl(ViewerHost& viewer)
    : Pane(viewer, {.id = ids::AnimPane,
                    .windowName = "AnimControlFrame",
                    .creating = "Creating Anim Control...",
                    .failure = "GUI Error: Failed to create a window for our AnimControl!"}),
      nodeDrops(host.scene().nodeDropped.subscribe(
          [this](const Attachment& node) { OnNodeDropped(node); }))
{
    // Each row flows onto more lines where the pane is narrow.
    SetContent(Column({
        CreateChoiceRow(),
        Flow({CreateButtons(), CreateSwitches(), Grow(CreateSliders())}),
        CreateMixControls(),
    }));
    // Reads the widget pointers, so it has to follow the calls above that create them. With
    // nothing selected yet, the model's controls show and the world object's are hidden.
    ShowControls();
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Skipping lets the default size handling run as well. The fitting waits until this event
        // is done, since it may change the pane's size itself.
        event.Skip();
        CallAfter(&AnimControl::FitHeightToWidth);
    });
    theAnimControl = this;
}

AnimControl::~AnimControl()
{
    // These are plain globals that outlive the pane. The model and the world object are not owned
    // here, so they are only let go.
    theAnimControl = nullptr;
    theSelectedModel = nullptr;
    theSelectedWMO = nullptr;
}

wxSizer* AnimControl::CreateChoiceRow()
{
    // Sorting means that a position in this list is not an animation index. The index is read back
    // from the label of the chosen entry instead.
    animList = NewComboBox(
        this, ids::AnimList, [this](int) { OnAnim(); }, wxCB_SORT);
    animList->SetHint(_("Animation"));
    skinList = NewComboBox(this, ids::AnimSkinList, [this](int index) { SetSkin(index); });

    // A long name is cut with an ellipsis, and a new name does not resize the label.
    wmoLabel = new wxStaticText(this, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize,
                                wxST_ELLIPSIZE_END | wxST_NO_AUTORESIZE);
    wmoLabel->SetMinSize({WorldObjectLabelWidth, wxDefaultCoord});
    doodadSetList = NewComboBox(this, ids::AnimDoodadSets, [this](int) { OnDoodadSet(); });
    doodadSetList->SetHint(_("Item set"));

    loopList = NewComboBox(this, ids::AnimLoops, [this](int) { OnLoop(); });
    // The entry "n" stands at position n, and chosenLoops() relies on that by returning the
    // selected position as the number of loops.
    for (int loops = 0; loops <= MostLoops; ++loops)
        loopList->Append(wxString::Format("%i", loops));
    loopList->SetSelection(0);
    loopList->SetMinSize({LoopListWidth, wxDefaultCoord});
    addButton = NewButton(this, ids::AnimAdd, _("Add"), [this] { OnButton(ids::AnimAdd); });

    return Flow({Grow(animList), Grow(skinList), Grow(wmoLabel), Grow(doodadSetList), loopList,
                 addButton,
                 NewCheckBox(this, ids::AnimNextAnims, _("Next Animations"), nextAnims,
                             [this](bool checked) { OnNextAnims(checked); })});
}

wxSizer* AnimControl::CreateButtons()
{
    // The id is captured by value because the callback outlives this call.
    const auto button = [this](int id, const wxString& label) {
        return NewButton(this, id, label, [this, id] { OnButton(id); });
    };
    constexpr int Columns = 3;
    return Grid(Columns, {button(ids::AnimPlay, _("Play")), button(ids::AnimPause, _("Pause")),
                          button(ids::AnimStop, _("Stop")), button(ids::AnimClear, _("Clear")),
                          button(ids::AnimPrevious, "<<"), button(ids::AnimNext, ">>")});
}

wxSizer* AnimControl::CreateSwitches()
{
    return Column({NewCheckBox(this, ids::AnimAuto, _("Auto Animate"), autoAnimate,
                               [this](bool checked) { autoAnimate = checked; }),
                   NewCheckBox(this, ids::AnimLock, _("Lock Animations"), lockAnims,
                               [this](bool checked) { OnLock(checked); })});
}

wxSizer* AnimControl::CreateSliders()
{
    constexpr int WidestFrame = 88888;
    frameLabel = NewReadout(this, FrameText(0), FrameText(WidestFrame));
    frameSlider = NewSlider(this, ids::AnimFrame, {.min = 1, .max = IdleFrames, .value = 1},
                            [this](int frame) { SetAnimFrame(frame); });
    // Also sets the ticks, which NewSlider was not given. A range of 1 to 10 with a spacing of 2
    // puts them at 1, 3, 5, 7 and 9.
    SetFrameRange(1, IdleFrames, IdleTickSpacing);

    speedLabel = NewReadout(this, SpeedText(1), SpeedText(0));
    // The lowest position is 1, so this slider cannot go below 0.1x, while the mouth's slider
    // reaches 0.0x.
    speedSlider = NewSpeedSlider(this, ids::AnimSpeed, 1, [this](float to) { SetAnimSpeed(to); });
    wxSize readoutSize = frameLabel->GetMinSize();
    // Both labels take the larger width and height of the two, so that the sliders beside them
    // start at the same place.
    readoutSize.IncTo(speedLabel->GetMinSize());
    frameLabel->SetMinSize(readoutSize);
    speedLabel->SetMinSize(readoutSize);
    return Column({Row({frameLabel, Grow(frameSlider)}), Row({speedLabel, Grow(speedSlider)})});
}

wxSizer* AnimControl::CreateMixControls()
{
    splitBoneText = NewTextField(this, ids::AnimSplitBone,
                                 wxString::Format("%u", AnimPlayer::DefaultSecondaryBones),
                                 SplitBoneColumns, [this] { OnButton(ids::AnimSplitBone); });
    secondaryList = NewComboBox(
        this, ids::AnimSecondaryList, [this](int) { OnSecondaryAnim(); }, wxCB_SORT);
    secondaryList->SetHint(_("Secondary"));
    mouthList = NewComboBox(
        this, ids::AnimMouthList, [this](int) { OnMouthAnim(); }, wxCB_SORT);
    mouthList->SetHint(_("Mouth"));

    mouthSpeedLabel = NewReadout(this, SpeedText(1), SpeedText(0));
    mouthSpeedSlider =
        NewSpeedSlider(this, ids::AnimMouthSpeed, 0, [this](float to) { SetMouthSpeed(to); });
    return Flow({splitBoneText, Grow(secondaryList), Grow(mouthList),
                 Grow(Row({mouthSpeedLabel, Grow(mouthSpeedSlider)}))});
}

// Where the rows are wider than the width even after wrapping, the answer is the present height.
// FitHeightToWidth() then sees no difference and leaves the pane as it is.
int AnimControl::heightAt(int width) const
{
    return contentSize(width).x <= width ? fittingHeight(width) : GetSize().y;
}

// Fitting the height causes size events of its own. They arrive with the same width and end at the
// first test, which keeps the fitting from setting itself off again.
void AnimControl::FitHeightToWidth()
{
    if (GetSize().x == fittedWidth)
        return;
    fittedWidth = GetSize().x;
    if (heightAt(fittedWidth) != GetSize().y)
        FitHeight();
}

void AnimControl::FitHeight()
{
    Relayout();
    if (fittingHeight(GetSize().x) != GetSize().y)
        host.FitPaneHeight(*this);
}

// A null model leaves the present selection alone. ShowControls() comes last because the skin list
// shows only once FillSkinSelector() has filled the skins.
void AnimControl::UpdateModel(Model* model)
{
    if (model == nullptr)
        return;
    Log("Update model: {}", model->name);
    ForgetSelection();
    theSelectedModel = model;

    FillSkinSelector(FindSkins(model->name));
    ListAnimations();
    ShowSpeeds();
    ShowControls();
}

void AnimControl::OnNodeDropped(const Attachment& node)
{
    const Displayable* dropped = node.displayable();
    // The null test matters: a node without a displayable would otherwise equal a selection
    // pointer that is null, and would clear the pane for no reason.
    if (dropped != nullptr && (dropped == theSelectedModel || dropped == theSelectedWMO)) {
        ForgetSelection();
        ShowControls();
    }
}

// The skins and the entries of their list are emptied together, since one is indexed by the
// other's selection. The doodad set list and the name it was filled for stay, so that showing the
// same world object again keeps the chosen set.
void AnimControl::ForgetSelection()
{
    theSelectedModel = nullptr;
    theSelectedWMO = nullptr;
    selectedAnim = 0;
    skins.clear();
    for (wxComboBox* list : {animList, secondaryList, mouthList, skinList})
        list->Clear();
    frameLabel->SetLabel(FrameText(0));
}

void AnimControl::ShowControls()
{
    using Controls = std::initializer_list<wxWindow*>;
    const bool isWorldObject = theSelectedWMO != nullptr;
    for (wxWindow* control : Controls{animList, loopList, addButton})
        control->Show(!isWorldObject);
    for (wxWindow* control : Controls{wmoLabel, doodadSetList})
        control->Show(isWorldObject);
    skinList->Show(!skins.empty());

    for (wxWindow* control :
         Controls{splitBoneText, secondaryList, mouthList, mouthSpeedLabel, mouthSpeedSlider}) {
        control->Enable(!lockAnims);
        control->Show(!lockAnims);
    }
    FitHeight();
}

// Setting a slider's value from code sends no event, so the label and the slider are each updated
// here. The setters write the player's own speed back to it unchanged.
void AnimControl::ShowSpeeds()
{
    if (const AnimPlayer* current = player()) {
        SetAnimSpeed(current->speed);
        MoveSpeedSlider(*speedSlider, current->speed);
        SetMouthSpeed(current->mouthSpeed);
        MoveSpeedSlider(*mouthSpeedSlider, current->mouthSpeed);
    }
}

void AnimControl::SetAnimSpeed(float speed)
{
    if (player() != nullptr) {
        player()->speed = speed;
        speedLabel->SetLabel(SpeedText(speed));
    }
}

void AnimControl::SetMouthSpeed(float speed)
{
    if (player() != nullptr) {
        player()->mouthSpeed = speed;
        mouthSpeedLabel->SetLabel(SpeedText(speed));
    }
}

// The slider and the player count along the model's whole timeline, while the label counts from
// the start of the animation. With a start of 3000, frame 3250 reads as 250. The slider is set
// too, for callers other than the slider itself.
void AnimControl::SetAnimFrame(int frame)
{
    if (player() == nullptr)
        return;
    player()->setFrame(frame);
    const ModelAnimation& animation = theSelectedModel->anims[player()->animIndex()];
    frameLabel->SetLabel(FrameText(static_cast<int>(frame - animation.timeStart)));
    frameSlider->SetValue(frame);
}

void AnimControl::SetFrameRange(std::uint32_t first, std::uint32_t last, std::uint32_t tickSpacing)
{
    // The numbers come from a file; the slider needs a range that is not empty and fits an `int`.
    constexpr std::uint32_t Largest = 1 << 30;
    // Equal ends are pulled apart, so 500 to 500 becomes 500 to 501. The upper limit also keeps
    // the tick loop below from overflowing its unsigned counter.
    first = std::min(first, Largest - 1);
    last = std::clamp(last, first + 1, Largest);
    frameSlider->SetRange(static_cast<int>(first), static_cast<int>(last));

    // The lower bound is a twentieth of the range, rounded up. For 0 to 3333 and a wanted spacing
    // of 100 it is 167, which gives 20 ticks. As the range is never empty the bound is at least 1,
    // so a spacing of 0 from the file cannot make the loop endless.
    const std::uint32_t spacing =
        std::clamp(tickSpacing, (last - first + MostFrameTicks - 1) / MostFrameTicks, last - first);
    frameSlider->ClearTicks();
    for (std::uint32_t tick = first; tick <= last; tick += spacing)
        frameSlider->SetTick(static_cast<int>(tick));
}

} // namespace lumbrix
