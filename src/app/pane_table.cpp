/*
 * Describes the panes around the canvas as constant data: how to create each, where it goes, its
 * least size, its menu command and its options. A row holds a pointer to a creating function, so
 * no pane exists until that function is called with the frame.
 */
#include "app/pane_table.h"

#include "app/model_viewer.h"
#include "panes/anim_control.h"
#include "panes/arrow_control.h"
#include "panes/character/charcontrol.h"
#include "panes/export/export_options_control.h"
#include "panes/file_control.h"
#include "panes/ids.h"
#include "panes/image_control.h"
#include "panes/light_control.h"
#include "panes/model_bank_control.h"
#include "panes/model_control.h"
#include "panes/model_opened.h"
#include "panes/settings/settings_control.h"
#include "platform/text.h"

namespace lumbrix {
namespace {

// For a pane that the frame keeps no typed pointer to. Each instance has the signature of
// PaneRow::create.
template <class Kind>
Pane* New(ModelViewer& frame)
{
    return new Kind(frame);
}

/// For a pane that the frame's own code calls.
template <auto Member>
Pane* NewMember(ModelViewer& frame)
{
    using Kind = std::remove_reference_t<decltype(*(frame.*Member))>;
    // The class comes from the member's own type, so &ModelViewer::fileControl can only create a
    // FileControl. The assignment also yields the pointer to return.
    return frame.*Member = new Kind(frame);
}

using enum Placement;

// A size of 0 leaves that dimension to the content, and a showCommand of 0 means no menu entry
// shows the pane. The rows for charControl, modelControl and animControl must not take OnFirstUse,
// since ModelViewer::InitObjects uses these members right after InitDocking. Renaming a pane cuts
// it off from its place in layouts already saved.
constexpr PaneRow Rows[] = {
    {"fileControl", Translatable("File List"), NewMember<&ModelViewer::fileControl>, Left, 200, 700,
     ids::ShowFileList},
    {"animControl", Translatable("Animation"), NewMember<&ModelViewer::animControl>, Bottom, 0, 0,
     ids::ShowAnimControl},
    {CharacterPaneName, Translatable("Character"), NewMember<&ModelViewer::charControl>, Right, 170,
     700, ids::ShowCharControl},
    {"Lighting", Translatable("Lighting"), NewMember<&ModelViewer::lightControl>, Floating, 170,
     430, ids::ShowLightControl, PaneRow::FixedSize},
    {"Models", Translatable("Models"), NewMember<&ModelViewer::modelControl>, Floating, 160, 460,
     ids::ShowModelControl, PaneRow::StartsHidden},
    {"ModelBank", Translatable("ModelBank"), New<ModelBankControl>, Floating, 300, 320,
     ids::ShowModelBank, PaneRow::FixedSize | PaneRow::SurvivesReset},
    {"ModelOpened", Translatable("ModelOpened"), New<ModelOpened>, Floating, 700, 0,
     ids::ShowOpenedFiles, PaneRow::FixedSize | PaneRow::StartsHidden | PaneRow::SurvivesReset},
    {"Settings", Translatable("Settings"), New<SettingsControl>, Undockable, 400, 440,
     ids::ShowSettings, PaneRow::FixedSize | PaneRow::StartsHidden},
    {"ExportOptions", Translatable("Model Export Options"), New<ModelExportOptions_Control>,
     Undockable, 400, 440, ids::ShowExportOptions, PaneRow::FixedSize | PaneRow::StartsHidden},
    {"Arrows", Translatable("Arrows"), New<ArrowControl>, Floating, 150, 300, 0,
     PaneRow::SurvivesReset | PaneRow::OnFirstUse},
    {"Screenshot", Translatable("Screenshot"), New<ImageControl>, Undockable, 295, 0, 0,
     PaneRow::FixedSize | PaneRow::SurvivesReset | PaneRow::OnFirstUse},
};

} // namespace

// The rows have static storage, so the span stays valid for the whole run.
std::span<const PaneRow> PaneTable()
{
    return Rows;
}

} // namespace lumbrix
