/*
 * Fills a pane with a notebook of export settings: general ones, and a page each for Lightwave,
 * X3D and M3. The two lists write the user's choice straight to the settings, with no step to
 * confirm it. `Update` goes the other way and sets the lists from the settings. `Open` calls it on
 * every page, so that values changed elsewhere show up.
 */
#include "panes/export/export_options_control.h"

#include "data/settings.h"
#include "export/export_formats.h"
#include "export/export_options.h"
#include "panes/controls.h"
#include "panes/export/m3_options_page.h"
#include "panes/ids.h"
#include "panes/settings_page.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>

namespace lumbrix {
namespace {

class ModelExportOptions_General : public SettingsPage {
public:
    ModelExportOptions_General(wxWindow* parent, ViewerHost& host)
        : SettingsPage(parent, ids::ExportGeneralPage, "ModelExportOptions_General")
    {
        preferred = NewComboBox(this, ids::ExportPreferred, [&host](int index) {
            // "None" is entry 0 and is stored as -1, so the first format is stored as 0, its
            // position in `ExportFormatTable`. This holds only while "None" is appended first.
            preferredExporter = index - 1;
            host.InitMenu();
        });
        preferred->Append(_("None"));
        for (const ExportFormat& format : ExportFormatTable)
            preferred->Append(format.name);

        SetContent(Column({
            Form(this, {{_("Perferred Exporter:"), preferred}}),
            NewSwitch(ids::ExportPreserveDirs, _("Preserve Directory Structure"),
                      modelExportPreserveDirs),
            NewSwitch(ids::ExportUsePosRot, _("Use Position and Rotation from Lumbrix"),
                      modelExportUseLumbrixPosRot),
        }));
    }

    void Update() override
    {
        SettingsPage::Update();
        // Shifts back what the handler stored: -1 selects entry 0, "None". Setting the selection
        // sends no event, so the menu is not built again.
        preferred->SetSelection(preferredExporter + 1);
    }

private:
    wxComboBox* preferred;
};

class ModelExportOptions_Lightwave : public SettingsPage {
public:
    explicit ModelExportOptions_Lightwave(wxWindow* parent)
        : SettingsPage(parent, ids::ExportLightwavePage, "ModelExportOptions_Lightwave")
    {
        // Tab visits controls in the order of their creation. This switch is therefore made before
        // the two controls of the next row, as it stands above them.
        wxCheckBox* const directories = NewSwitch(
            ids::ExportLWPreserveDirs, _("Build Content Directories"), modelExportLWPreserveDirs);
        wxCheckBox* const doodads =
            NewSwitch(ids::ExportLWDoodads, _("Export Doodads"), modelExportLWExportDoodads);
        doodadsAs = NewComboBox(this, ids::ExportLWDoodadsAs,
                                [](int index) { modelExportLWDoodadsAs = index; });
        // The handler stores a position in this list, so the order here gives the setting its
        // meaning. Another order would change what a stored number selects.
        for (const DoodadsAs choice : {DoodadsAs::Nulls, DoodadsAs::SceneObjects})
            doodadsAs->Append(wxGetTranslation(DoodadsAsLabel(choice)));

        SetContent(Column({
            directories,
            Row({doodads, Grow(doodadsAs)}),
            NewSwitch(ids::ExportLWLights, _("Export Lights"), modelExportLWExportLights),
            NewSwitch(ids::ExportLWCameras, _("Export Cameras"), modelExportLWExportCameras),
            NewSwitch(ids::ExportLWBones, _("Export Bones"), modelExportLWExportBones),
        }));
    }

    void Update() override
    {
        SettingsPage::Update();
        // Config.ini may hold a choice that the page does not offer.
        const bool offered = static_cast<unsigned>(modelExportLWDoodadsAs) < doodadsAs->GetCount();
        // The unsigned cast turns a negative number into a huge one, so one comparison covers both
        // ends. With 2 entries, 0 and 1 are selected, while -1 and 2 leave the list without a
        // selection.
        doodadsAs->SetSelection(offered ? modelExportLWDoodadsAs : wxNOT_FOUND);
        doodadsAs->Enable(modelExportLWExportDoodads);
    }

private:
    wxComboBox* doodadsAs;
};

class ModelExportOptions_X3D : public SettingsPage {
public:
    explicit ModelExportOptions_X3D(wxWindow* parent)
        : SettingsPage(parent, ids::ExportX3DPage, "ModelExportOptions_X3D")
    {
        wxCheckBox* const animation = NewSwitch(
            ids::ExportX3DAnimation, _("Export keyframe animation"), modelExportX3DExportAnimation);
        animation->Disable();
        SetContent(Column(
            {Row({animation, NewSwitch(ids::ExportX3DCentre, _("Add Transform to center model"),
                                       modelExportX3DCenterModel)})}));
    }
};

} // namespace

ModelExportOptions_Control::ModelExportOptions_Control(ViewerHost& viewer)
    : Pane(viewer, {ids::ExportOptionsPane, "ModelExportOptions_ControlFrame",
                    "Creating Model Export Options Control...",
                    "GUI Error: Failed to create the window for our ModelExportOptions_Control!"})
{
    auto* const notebook = new wxNotebook(this, ids::ExportNotebook);
    // `emplace_back` returns the element that it stored, so a page is kept for `Open` and added to
    // the notebook in one step. A page has to be created as the notebook's child.
    const auto add = [&](wxWindow* page, const wxString& label) {
        notebook->AddPage(pages.emplace_back(page), label);
    };
    // This page alone gets the host, whose menu it builds again. Its handler keeps a reference, so
    // the host must outlive the page.
    add(new ModelExportOptions_General(notebook, host), _("General"));
    add(new ModelExportOptions_Lightwave(notebook), "Lightwave");
    add(new ModelExportOptions_X3D(notebook), _("X3D and XHTML"));
    add(new ModelExportOptions_M3(notebook), "M3");
    SetContent(Column({Grow(notebook)}));
}

void ModelExportOptions_Control::Open()
{
    // `Update` is virtual in `wxWindow`, so a call through the base pointer reaches the version
    // that a page defines.
    for (wxWindow* page : pages)
        page->Update();
}

} // namespace lumbrix
