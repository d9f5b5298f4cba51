/*
 * Ties each key of the configuration file to a global variable, then fills the gaps that the file
 * leaves before start-up goes on. LoadSettings reads both key tables, settles the game's folder
 * and archives, and only then the languages. The tables hold pointers to the globals, so reading
 * and writing pass through the same entries and no second copy of a setting is kept here.
 * SaveSettings writes the SettingsKeys table alone, and GraphicsKeys hands the other table to
 * whoever saves it.
 */
#include "app/settings_file.h"

#include "data/locales.h"
#include "data/settings.h"
#include "data/tables/table.h"
#include "export/export_formats.h"
#include "platform/log.h"
#include "platform/output_file.h"
#include "scene/video.h"

namespace lumbrix {
namespace {

// Stands for a language, an exporter or a column offset that has not been settled yet.
constexpr int Undecided = -1;

// ReadKeys and SaveSettings share this table, so a setting added here is both loaded and saved.
// The key strings are the file's format: after a change to one, the value stored under the old
// spelling is no longer found.
const ConfigKey SettingsKeys[] = {
    {"/Locale/LanguageID", &languageID},
    {"/Locale/InterfaceID", &interfaceID},
    {"/Settings/Path", &gamePath},
    {"/Settings/TOCVersion", &TOCVersion},
    {"/Settings/UseLocalFiles", &useLocalFiles},
    {"/Settings/SSCounter", &screenshotCounter},
    {"/Settings/DefaultFormat", &screenshotFormat},
    {"/Settings/PerferedExporter", &preferredExporter},
    {"/Settings/ModelExportInitOnly", &modelExportInitOnly},
    {"/Settings/ModelExportPreserveDirs", &modelExportPreserveDirs},
    {"/Settings/ModelExportUseLumbrixPosRot", &modelExportUseLumbrixPosRot},
    {"/Settings/ModelExportLWPreserveDirs", &modelExportLWPreserveDirs},
    {"/Settings/ModelExportLWExportLights", &modelExportLWExportLights},
    {"/Settings/ModelExportLWExportDoodads", &modelExportLWExportDoodads},
    {"/Settings/ModelExportLWExportCameras", &modelExportLWExportCameras},
    {"/Settings/ModelExportLWExportBones", &modelExportLWExportBones},
    {"/Settings/ModelExportLWDoodadsAs", &modelExportLWDoodadsAs},
    {"/Settings/ModelExportM3BoundScale", &modelExportM3BoundScale},
    {"/Settings/ModelExportM3SphereScale", &modelExportM3SphereScale},
    {"/Settings/ModelExportM3TexturePath", &modelExportM3TexturePath},
    {"/Settings/MPQFiles", &archivePaths},
};

/// The file may have been edited by hand, and some of its numbers index tables.
void ReadKeys()
{
    const ConfigFile config;
    config.read(GraphicsKeys());
    config.read(SettingsKeys);

    // Undecided has to pass through unchanged, because LoadSettings takes it as the sign to ask
    // the user or to copy the other language.
    for (int* language : {&languageID, &interfaceID}) {
        if (*language != Undecided)
            *language = LanguageOrEnglish(*language);
    }
    // Valid indices run from 0 to the table's size less one: with five formats 4 is kept, while 5
    // and -3 both become Undecided.
    if (preferredExporter < 0 || preferredExporter >= std::ssize(ExportFormatTable))
        preferredExporter = Undecided;
}

// Returns whether at least one archive is known in the end. A stored archive list is still in
// place when DiscoverArchives runs, provided that the stored folder exists.
bool FindArchives(const StartupQuestions& ask)
{
    if (!IsFolder(gamePath)) {
        FindGameFolder(ask);
        // The list was stored along with a folder that is not there, so it must not be carried
        // over to the new one.
        archivePaths.clear();
    }
    // Appending an empty path adds a trailing separator: "/games/k" becomes "/games/k/". A path
    // that already ends in one, or is empty, stays as it is.
    gamePath /= "";
    DiscoverArchives(ask);
    return !archivePaths.empty();
}

void AskLanguage(const StartupQuestions& ask)
{
    languageID = ask.choose(Translatable("Please select a language:"), Translatable("Language"),
                            {LanguageNames.begin(), LanguageNames.end()});
    try {
        // Stored at once, so that the next start finds the answer and need not ask. If interfaceID
        // is still Undecided here, it is stored that way too.
        SaveSettings();
    } catch (const FileError& error) {
        // The answer holds for this run all the same.
        Log("Error: {}", error.what());
    }
}

} // namespace

std::span<const ConfigKey> GraphicsKeys()
{
    // The returned span only points at this array, which therefore has to be static to outlive the
    // call.
    static const ConfigKey keys[] = {
        {"/Graphics/FSAA", &videoSettings.curMode.aaSamples},
        {"/Graphics/AccumulationBuffer", &videoSettings.curMode.accumBits},
        {"/Graphics/AlphaBits", &videoSettings.curMode.alphaBits},
        {"/Graphics/ColourBits", &videoSettings.curMode.colourBits},
        {"/Graphics/DoubleBuffer", &videoSettings.curMode.doubleBuffer},
        {"/Graphics/HWAcceleration", &videoSettings.curMode.hwAcc},
        {"/Graphics/SampleBuffer", &videoSettings.curMode.sampleBuffer},
        {"/Graphics/StencilBuffer", &videoSettings.curMode.stencilBits},
        {"/Graphics/ZBuffer", &videoSettings.curMode.zBuffer},
    };
    return keys;
}

bool LoadSettings(const StartupQuestions& ask)
{
    ReadKeys();
    if (!FindArchives(ask)) {
        Log("Korvessa Data Directory Not Found. Returned GamePath: {}", gamePath.string());
        ask.showError(Translatable("Fatal Error: Could not find your Korvessa Data folder."),
                      Translatable("Korvessa Not Found"));
        return true;
    }

    // languageID must be settled before interfaceID can copy it: with both undecided and an answer
    // of 2, both become 2.
    if (languageID == Undecided)
        AskLanguage(ask);
    if (interfaceID == Undecided)
        interfaceID = languageID;
    if (localeColumnOffset == Undecided)
        localeColumnOffset = ColumnOffsetOfLanguage();
    return false;
}

void SaveSettings()
{
    ConfigFile config;
    config.write(SettingsKeys);
    config.save();
}

} // namespace lumbrix
