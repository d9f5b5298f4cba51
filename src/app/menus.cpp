/*
 * Builds the main frame's menu bar and the table of shortcut keys that no menu entry carries. Each
 * menu is a list of rows, which one helper turns into a wxMenu; a submenu is built first and hangs
 * from its parent's row, so the bar receives a finished tree. No handler is bound here: the ids
 * are the only link between an entry and its command. Labels are translated while the menus are
 * built, so another language shows only in a newly built bar.
 */
#include "app/menus.h"

#include "app/canvas_sizes.h"
#include "data/settings.h"
#include "export/export_formats.h"
#include "panes/ids.h"

#include <wx/menu.h>
#include <wx/translation.h>

namespace lumbrix {
namespace {

// The menus fill these fields by position, so a new field belongs at the end. A row of just an id
// and a label makes a plain entry without help or submenu.
struct Entry {
    int id;
    wxString label;
    wxItemKind kind = wxITEM_NORMAL;
    wxString help;
    // Null for a plain entry. Otherwise the menu item made from the row takes ownership of the
    // menu.
    wxMenu* submenu = nullptr;
};

Entry Separator()
{
    return {wxID_SEPARATOR, {}, wxITEM_SEPARATOR};
}

// The id lets menu_state.cpp grey out a whole submenu with one call, as it does for
// ids::ExportModel and ids::EyeGlowMenu.
Entry Submenu(int id, const wxString& label, wxMenu* menu)
{
    return {.id = id, .label = label, .submenu = menu};
}

// Keeps the order of the rows, which matters for radio entries: wxWidgets joins adjacent ones into
// one group, and an entry of another kind ends it. The caller owns the result until it is put into
// a bar or a parent's row.
wxMenu* Menu(const std::vector<Entry>& entries)
{
    auto* menu = new wxMenu;
    for (const Entry& entry : entries)
        menu->Append(
            wxMenuItem::New(menu, entry.id, entry.label, entry.help, entry.kind, entry.submenu));
    return menu;
}

// Adds one entry for each row of ExportFormatTable, with the preferred format moved to the top of
// the formats.
wxMenu* ExportMenu()
{
    std::vector<Entry> entries{
        {ids::InitialPoseOnly, _("Initial Pose Only"), wxITEM_CHECK},
        Separator(),
        {ids::ShowExportOptions, _("Export Options...")},
        Separator(),
    };
    // An index, not an iterator, because each insertion may move the vector's storage. It is 4
    // here, after the two entries and two separators above.
    const auto firstFormat = std::ssize(entries);
    // With formats A, B, C and preferredExporter 1, A goes to index 4, B is then inserted at 4 and
    // pushes A to 5, and C goes to the end: B, A, C. A preferredExporter that matches no row
    // leaves the table's order.
    for (int row = 0; row < std::ssize(ExportFormatTable); ++row) {
        const ExportFormat& format = ExportFormatTable[row];
        entries.insert(row == preferredExporter ? entries.begin() + firstFormat : entries.end(),
                       {format.menuId, format.menuLabel});
    }
    return Menu(entries);
}

// wxWidgets reads the part of a label after the tab as its shortcut. It stays outside the
// translated text, so a translation can neither change nor lose the key.
wxMenu* FileMenu()
{
    return Menu({
        {ids::SaveFile, _("Save File...")},
        {ids::SaveScreenshot, _("Save Screenshot") + "\tF12"},
        {ids::SaveSizedScreenshot, _("Save Sized Screenshot") + "\tCTRL+S"},
        {ids::ExportGIF, _("GIF/Sequence Export")},
        {ids::ExportAVI, _("Export AVI")},
        Separator(),
        {ids::ShowOpenedFiles, _("Export Textures...")},
        Submenu(ids::ExportModel, _("Export Model"), ExportMenu()),
        Separator(),
        {ids::DiscoverItems, _("Discovery Item")},
        {ids::DiscoverNPCs, _("Discovery NPC")},
        Separator(),
        {ids::ExportModelInfo, _("Export ModelInfo.xml")},
        Separator(),
        {ids::ResetLayout, _("Reset Layout")},
        Separator(),
        {ids::Exit, _("E&xit") + "\tCTRL+X"},
    });
}

wxMenu* CameraMenu()
{
    return Menu({
        {ids::UseModelCamera, _("Use model camera"), wxITEM_CHECK},
        Separator(),
        {ids::CameraFront, _("Front")},
        {ids::CameraBack, _("Back")},
        {ids::CameraSide, _("Side")},
        {ids::CameraPerspective, _("Perspective")},
    });
}

// The ids run on from ids::FirstCanvasSize in the order of CanvasSizes, so the third row gets
// FirstCanvasSize + 2. As many ids must stay free from there on as the table has rows. Every entry
// is a radio entry, so they form one group.
wxMenu* CanvasSizeMenu()
{
    std::vector<Entry> entries;
    entries.reserve(std::size(CanvasSizes));
    int id = ids::FirstCanvasSize;
    // The help text comes from a table, not a literal, so it is looked up with wxGetTranslation at
    // run time.
    for (const CanvasSize& size : CanvasSizes)
        entries.push_back({id++,
                           wxString::Format("(%s) %d x %d", size.aspect, size.width, size.height),
                           wxITEM_RADIO, wxGetTranslation(size.help)});
    return Menu(entries);
}

// The six entries from the file list to the model bank use the ids that pane_table.cpp names as
// showCommand, which ties each to its pane.
wxMenu* ViewMenu()
{
    return Menu({
        {ids::ViewNPC, _("View NPC")},
        {ids::ViewItem, _("View Item")},
        Separator(),
        {ids::ShowFileList, _("Show file list")},
        {ids::ShowAnimControl, _("Show animaton control")},
        {ids::ShowCharControl, _("Show character control")},
        {ids::ShowLightControl, _("Show light control")},
        {ids::ShowModelControl, _("Show model control")},
        {ids::ShowModelBank, _("Show model bank")},
        Separator(),
        {ids::BackgroundColour, _("Background Color...")},
        {ids::LoadBackground, _("Load Background") + "\tCTRL+L", wxITEM_CHECK},
        {ids::Skybox, _("Skybox"), wxITEM_CHECK},
        {ids::ShowGrid, _("Show Grid"), wxITEM_CHECK},
        {ids::ShowMask, _("Show Mask"), wxITEM_CHECK},
        Separator(),
        Submenu(ids::CameraMenu, _("Camera"), CameraMenu()),
        Separator(),
        Submenu(ids::CanvasSizeMenu, _("Set Canvas Size"), CanvasSizeMenu()),
    });
}

wxMenu* EyeGlowMenu()
{
    return Menu({
        {ids::EyeGlowNone, _("None"), wxITEM_RADIO},
        {ids::EyeGlowDefault, _("Default"), wxITEM_RADIO},
        {ids::EyeGlowDeathKnight, _("Death Knight"), wxITEM_RADIO},
    });
}

// Without a character, menu_state.cpp leaves only the load and import entries at the top enabled.
// A new entry that needs a character must also join one of the lists there.
wxMenu* CharacterMenu()
{
    return Menu({
        {ids::LoadCharacter, _("Load Character") + "\tF8"},
        {ids::ImportCharacter, _("Import Armory Character")},
        {ids::SaveCharacter, _("Save Character") + "\tF7"},
        Separator(),
        Submenu(ids::EyeGlowMenu, _("Eye Glow"), EyeGlowMenu()),
        {ids::ShowUnderwear, _("Show Underwear"), wxITEM_CHECK},
        {ids::ShowEars, _("Show Ears") + "\tCTRL+E", wxITEM_CHECK},
        {ids::ShowHair, _("Show Hair") + "\tCTRL+H", wxITEM_CHECK},
        {ids::ShowFacialHair, _("Show Facial Hair") + "\tCTRL+F", wxITEM_CHECK},
        {ids::ShowFeet, _("Show Feet"), wxITEM_CHECK},
        {ids::SheatheWeapons, _("Sheathe Weapons") + "\tCTRL+Z", wxITEM_CHECK},
        Separator(),
        {ids::SaveEquipment, _("Save Equipment") + "\tF5"},
        {ids::LoadEquipment, _("Load Equipment") + "\tF6"},
        {ids::ClearEquipment, _("Clear Equipment") + "\tF9"},
        Separator(),
        {ids::LoadItemSet, _("Load Item Set")},
        {ids::LoadStartOutfit, _("Load Start Outfit")},
        {ids::LoadNPCOutfit, _("Load NPC Outfit")},
        Separator(),
        {ids::MountCharacter, _("Mount a character...")},
        {ids::RandomiseCharacter, _("Randomise Character") + "\tF10"},
    });
}

// True lighting is a check entry, so it stays independent of the three radio entries below it, of
// which one at a time is marked.
wxMenu* LightingMenu()
{
    return Menu({
        {ids::SaveLighting, _("Save Lighting")},
        {ids::LoadLighting, _("Load Lighting")},
        Separator(),
        {ids::RenderLightObjects, _("Render Light Objects"), wxITEM_CHECK},
        Separator(),
        {ids::TrueLighting, _("Use true lighting"), wxITEM_CHECK},
        {ids::DynamicLight, _("Use dynamic light"), wxITEM_RADIO},
        {ids::AmbientLight, _("Use ambient light"), wxITEM_RADIO},
        {ids::ModelLightsOnly, _("Model lights only"), wxITEM_RADIO},
    });
}

// The export options are also in the export submenu, under the same id. That submenu is disabled
// when nothing exportable is shown; this entry is outside it and stays within reach.
wxMenu* OptionsMenu()
{
    return Menu({
        {ids::DefaultDoodads, _("Always show default doodads in WMOs"), wxITEM_CHECK},
        Separator(),
        {ids::ShowExportOptions, _("Export Options...")},
        {ids::ShowSettings, _("Settings...")},
    });
}

wxMenu* EffectsMenu()
{
    return Menu({
        {ids::ApplyEnchants, _("Apply Enchants")},
        {ids::CreatureRightHand, _("Creature Right-Hand")},
        {ids::CreatureLeftHand, _("Creature Left-Hand")},
        {ids::ArrowsTest, _("Arrows Test")},
    });
}

wxMenu* AboutMenu()
{
    return Menu({
        {ids::Language, _("Language")},
        {ids::Help, _("Help")},
        {ids::About, _("About")},
        Separator(),
        {ids::CheckForUpdate, _("Check for Update")},
    });
}

} // namespace

// The caller takes ownership; ModelViewer::InitMenu hands the bar to the frame and then calls
// UpdateInterface, which a new bar needs to get its enabled states and check marks.
wxMenuBar* NewMenuBar()
{
    auto* bar = new wxMenuBar;
    bar->Append(FileMenu(), _("&File"));
    bar->Append(ViewMenu(), _("&View"));
    bar->Append(CharacterMenu(), _("&Character"));
    bar->Append(LightingMenu(), _("&Lighting"));
    bar->Append(OptionsMenu(), _("&Options"));
    bar->Append(EffectsMenu(), _("&Effects"));
    bar->Append(AboutMenu(), _("&About"));
    return bar;
}

// A key here sends the same menu event as an entry would, so ModelViewer::OnCommand runs both in
// the same way.
wxAcceleratorTable KeysWithoutEntry()
{
    const std::vector<wxAcceleratorEntry> keys{
        {wxACCEL_CTRL, 'B', ids::ToggleBounds},
        {wxACCEL_CTRL, '+', ids::ZoomIn},
        // Where "+" needs Shift, the key arrives as the character below it.
        {wxACCEL_CTRL | wxACCEL_SHIFT, '=', ids::ZoomIn},
        {wxACCEL_CTRL, WXK_NUMPAD_ADD, ids::ZoomIn},
        {wxACCEL_CTRL, '-', ids::ZoomOut},
        {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, ids::ZoomOut},
        {wxACCEL_NORMAL, WXK_F1, ids::SaveView1},
        {wxACCEL_NORMAL, WXK_F2, ids::SaveView2},
        {wxACCEL_NORMAL, WXK_F3, ids::SaveView3},
        {wxACCEL_NORMAL, WXK_F4, ids::SaveView4},
        {wxACCEL_CTRL, WXK_F1, ids::LoadView1},
        {wxACCEL_CTRL, WXK_F2, ids::LoadView2},
        {wxACCEL_CTRL, WXK_F3, ids::LoadView3},
        {wxACCEL_CTRL, WXK_F4, ids::LoadView4},
    };
    // wxAcceleratorTable copies the entries, so the local vector may end here.
    return {static_cast<int>(keys.size()), keys.data()};
}

} // namespace lumbrix
