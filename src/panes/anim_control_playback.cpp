// What the animation pane's lists, buttons and check boxes do to the selected model's player.

#include "panes/anim_control.h"
#include "panes/ids.h"
#include "platform/text.h"
#include "scene/labels.h"
#include "scene/model/model.h"
#include "scene/model/model_choices.h"
#include "view/wx_text.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>

namespace lumbrix {
namespace {

// The lists are sorted by label, so the index comes from the label's text, where AnimationLabel()
// was given it, and not from the position.
int ChosenAnimation(const wxComboBox& list)
{
    return AnimationIndexOf(FromWx(list.GetStringSelection()));
}

} // namespace

AnimPlayer* AnimControl::player()
{
    return theSelectedModel != nullptr ? theSelectedModel->animPlayer.get() : nullptr;
}

int AnimControl::chosenLoops() const
{
    return loopList->GetSelection();
}

// Without a player the lists stay empty, as ForgetSelection() left them.
void AnimControl::ListAnimations()
{
    if (player() == nullptr)
        return;
    const Model& model = *theSelectedModel;
    std::vector<wxString> labels;
    labels.reserve(model.anims.size());
    for (int index = 0; index < std::ssize(model.anims); ++index)
        labels.push_back(ToWx(AnimationLabel(model.anims[index].animID, index)));
    for (wxComboBox* list : {animList, secondaryList, mouthList})
        list->Append(labels);

    const int standing = StandingAnimation(model);
    // The labels here are still in index order, but the list has sorted its copy, so the entry is
    // selected by text. That sends no event, hence the explicit start.
    animList->SetStringSelection(labels[standing]);
    Start(standing, 0);
}

// Needs a player and a valid index; the callers check for the player first. The slider's range is
// set anew because each animation covers its own stretch of the timeline.
void AnimControl::Start(int index, int loops)
{
    Model& model = *theSelectedModel;
    player()->setAnim(index, loops);
    if (nextAnims)
        QueueNextAnimations(model, index, chosenLoops());
    player()->play();

    const ModelAnimation& animation = model.anims[index];
    SetFrameRange(animation.timeStart, animation.timeEnd, animation.playSpeed);
}

void AnimControl::OnAnim()
{
    if (player() == nullptr)
        return;
    // Kept even when nothing starts now, since the Add button, the loop list and the queue of next
    // animations use it later.
    selectedAnim = ChosenAnimation(*animList);
    // Both lists hold the same labels in the same order, so the position can be copied. This
    // changes only what the list shows, since selecting from code does not call OnSecondaryAnim().
    if (lockAnims)
        secondaryList->SetSelection(animList->GetSelection());
    if (autoAnimate)
        Start(selectedAnim, chosenLoops());
}

void AnimControl::OnSecondaryAnim()
{
    if (player() == nullptr)
        return;
    const int index = ChosenAnimation(*secondaryList);
    player()->secondaryAnim = index;
    // Frames count along the model's timeline, so the second animation has to begin at its own
    // start and not at 0.
    player()->secondaryFrame = theSelectedModel->anims[index].timeStart;
}

void AnimControl::OnMouthAnim()
{
    if (player() == nullptr)
        return;
    const int index = ChosenAnimation(*mouthList);
    player()->mouthAnim = index;
    player()->mouthFrame = theSelectedModel->anims[index].timeStart;
}

void AnimControl::OnLoop()
{
    if (autoAnimate && player() != nullptr)
        Start(selectedAnim, chosenLoops());
}

void AnimControl::OnButton(int id)
{
    AnimPlayer* current = player();
    if (current == nullptr)
        return;

    switch (id) {
    case ids::AnimPlay:
        return current->play();
    case ids::AnimPause:
        return current->pause();
    case ids::AnimStop:
        return current->stop();
    case ids::AnimClear:
        return current->clear();
    case ids::AnimAdd:
        return current->addAnim(selectedAnim, chosenLoops());
    case ids::AnimPrevious:
        // Stepping changes only the player. SetAnimFrame() then brings the label and the slider to
        // the frame it reached.
        current->prevFrame();
        return SetAnimFrame(static_cast<int>(current->frame));
    case ids::AnimNext:
        current->nextFrame();
        return SetAnimFrame(static_cast<int>(current->frame));
    case ids::AnimSplitBone:
        return SetSplitKeyBone(*theSelectedModel, LeadingInt(FromWx(splitBoneText->GetValue())));
    }
}

void AnimControl::OnLock(bool checked)
{
    lockAnims = checked;
    // An index of -1 means no secondary animation. The controls are updated even without a player,
    // because the lock alone decides whether the mixing controls show.
    if (lockAnims && player() != nullptr)
        player()->secondaryAnim = -1;
    ShowControls();
}

void AnimControl::OnNextAnims(bool checked)
{
    nextAnims = checked;
    if (player() == nullptr)
        return;
    // Unchecking empties the queue again through resetList(). Without a player only the flag is
    // kept, and Start() reads it later.
    if (nextAnims)
        QueueNextAnimations(*theSelectedModel, selectedAnim, chosenLoops());
    else
        player()->resetList();
}

} // namespace lumbrix
