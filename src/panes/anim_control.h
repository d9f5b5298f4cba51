#pragma once

#include "data/user_skins.h"
#include "panes/pane.h"
#include "platform/signal.h"

#include <cstdint>
#include <string>
#include <vector>

class wxButton;
class wxComboBox;
class wxSlider;
class wxStaticText;
class wxTextCtrl;

namespace lumbrix {

class AnimPlayer;
class Attachment;
class Model;
class WMO;
struct SkinChoices;

/// The animation pane. It plays and mixes the animations of `theSelectedModel`
/// (anim_control_playback.cpp) and chooses its skin, or the doodad set of `theSelectedWMO`
/// (anim_control_variants.cpp).
class AnimControl : public Pane {
public:
    explicit AnimControl(ViewerHost& viewer);
    ~AnimControl() override;

    /// Makes the model the selected one, gives it a skin and starts it standing.
    void UpdateModel(Model* model);
    /// Names the world object and one of its groups, or -1 for all, and offers its doodad sets.
    void UpdateWMO(WMO* wmo, int group);

    /// The height that the pane takes at `width`: that of its rows, where they can show whole.
    int heightAt(int width) const;

    void SetAnimSpeed(float speed);
    void SetAnimFrame(int frame);

    /// Lists the group as "Custom", applies it and returns its index.
    int AddSkin(const TextureGroup& group);
    void SetSkin(int index);
    /// Null when the list has no selection.
    const TextureGroup* selectedSkin() const;

    /// Whether a newly shown world object starts with its first doodad set.
    bool defaultDoodads = true;

private:
    // The frame slider while there is no animation.
    static constexpr int IdleFrames = 10;
    static constexpr int IdleTickSpacing = 2;

    /// Null when no model is selected or the model has no animations.
    static AnimPlayer* player();

    wxSizer* CreateChoiceRow();
    wxSizer* CreateButtons();
    wxSizer* CreateSwitches();
    wxSizer* CreateSliders();
    wxSizer* CreateMixControls();

    /// Makes the pane as high as its rows need, after they flowed anew.
    void FitHeight();
    void FitHeightToWidth();
    void OnNodeDropped(const Attachment& node);
    void ForgetSelection();
    /// Shows the controls that have something to act on, and hides the others.
    void ShowControls();
    void ShowSpeeds();
    void SetFrameRange(std::uint32_t first, std::uint32_t last, std::uint32_t tickSpacing);

    void ListAnimations();
    void Start(int index, int loops);
    int chosenLoops() const;

    void OnAnim();
    void OnSecondaryAnim();
    void OnMouthAnim();
    void OnLoop();
    void OnButton(int id);
    void OnLock(bool checked);
    void OnNextAnims(bool checked);
    void SetMouthSpeed(float speed);

    void FillSkinSelector(const SkinChoices& choices);
    void OnDoodadSet();

    /// The width that the pane's height was last fitted to.
    int fittedWidth = 0;

    int selectedAnim = 0;
    bool autoAnimate = true;
    bool lockAnims = true;
    bool nextAnims = false;

    /// One for each entry of `skinList`.
    std::vector<TextureGroup> skins;
    /// The world object that `doodadSetList` was filled for.
    std::string wmoName;

    wxComboBox* animList = nullptr;
    wxComboBox* skinList = nullptr;
    wxComboBox* loopList = nullptr;
    wxButton* addButton = nullptr;
    wxStaticText* wmoLabel = nullptr;
    wxComboBox* doodadSetList = nullptr;

    wxStaticText* frameLabel = nullptr;
    wxSlider* frameSlider = nullptr;
    wxStaticText* speedLabel = nullptr;
    wxSlider* speedSlider = nullptr;

    wxTextCtrl* splitBoneText = nullptr;
    wxComboBox* secondaryList = nullptr;
    wxComboBox* mouthList = nullptr;
    wxStaticText* mouthSpeedLabel = nullptr;
    wxSlider* mouthSpeedSlider = nullptr;

    Subscription nodeDrops;
};

/// The pane while it exists.
inline AnimControl* theAnimControl = nullptr;

// What the pane drives. Each is null from the moment that the scene drops it.

inline Model* theSelectedModel = nullptr;
inline WMO* theSelectedWMO = nullptr;

} // namespace lumbrix
