// Characters that come from a file or from the web.

#include "app/http.h"
#include "app/model_viewer.h"
#include "app/profile_page.h"
#include "character/character_file.h"
#include "character/details_text.h"
#include "data/displays.h"
#include "panes/character/charcontrol.h"
#include "platform/log.h"
#include "platform/output_file.h"
#include "scene/model/model.h"
#include "view/wx_text.h"

namespace lumbrix {
namespace {

/// A file of another kind may have a first line of any length.
constexpr std::size_t LongestNameShown = 260;

// Saves a character as text, loads one back and imports one from a profile page. All three work on
// the character in `charControl`. Loading and importing bring up the model first and only then
// apply the details or items, which belong to that model. A load that fails throws, while an
// import that fails logs a line or just stops. The fetch gives nothing both for a failed download
// and for a page that holds no profile.
std::optional<Profile> FetchProfile(const std::string& location)
{
    // The site sends XML only to what looks like a browser that can transform it.
    const HttpHeaders headers{
        {"User-Agent", "Mozilla/5.0 (X11; U; Linux x86_64; en-US; rv:115.0) Gecko/20100101 "
                       "Firefox/115.0"},
        {"Accept", "text/xml,application/xml,application/xhtml+xml,text/html;q=0.9,"
                   "text/plain;q=0.8,image/png,*/*;q=0.5"},
        {"Accept-Language", "en-us,en;q=0.5"},
        {"Accept-Charset", "ISO-8859-1,utf-8;q=0.7,*;q=0.7"},
    };
    Log("Attemping to access KorvessaArmory Page: {}", location);
    const auto page = HttpGet("http://" + location, LargestProfilePage, headers);
    return page ? ParseProfilePage(*page) : std::nullopt;
}

} // namespace

// The character must have a model, as the model's name goes into the text.
void ModelViewer::SaveChar(const fs::path& file) const
{
    const Character& character = charControl->character;
    WriteFile(file, CharacterText(character.model()->modelName, character.cd, character.td));
}

void ModelViewer::LoadChar(const fs::path& file)
{
    const std::string text = ReadTextFile(file);
    const std::string modelName(CharacterModelName(text));
    // A failure throws here, before any detail from the file is read into the character.
    if (!ShowModel(modelName, ModelType::Character)) {
        throw std::runtime_error(
            FromWx(wxString::Format(_("The model \"%s\" of %s could not be loaded."),
                                    ToWx(modelName.substr(0, LongestNameShown)), ToWx(file))));
    }

    Character& character = charControl->character;
    ReadCharacterText(text, character.cd, character.td);
    // The details were written straight into the character, so its equipment and then the controls
    // have to catch up with them.
    character.RefreshEquipment();
    UpdateControls();
    UpdateInterface();
}

void ModelViewer::ImportArmory(const std::string& address)
{
    const std::optional<std::string> location = ProfileLocation(address);
    // A bad address, a failed download and an unreadable page all end in the same log line below.
    const std::optional<Profile> profile = location ? FetchProfile(*location) : std::nullopt;
    if (!profile) {
        Log("Error: That address gave no character profile.");
        return;
    }

    // A profile without a figure keeps the model on display and changes only its items.
    if (const auto& figure = profile->figure) {
        const auto modelName = FindCharacterModel(figure->race, figure->gender);
        if (!modelName)
            Log("Error: The profile names the unknown race {}.", figure->race);
        if (!modelName || !LoadModel(*modelName))
            return;
    }
    // Without a figure, the model on display may be no character at all, and could not wear the
    // items.
    if (!isChar())
        return;
    for (const auto& [slot, itemId] : profile->items)
        charControl->character.Equip(slot, itemId);
    UpdateControls();
}

} // namespace lumbrix
