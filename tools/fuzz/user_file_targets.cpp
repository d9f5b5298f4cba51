// What users save and pass on, and the profile page: read, and then worn or shown.

#include "app/profile_page.h"
#include "character/attire.h"
#include "character/character_file.h"
#include "character/model_bank.h"
#include "data/displays.h"
#include "fuzz/workbench.h"
#include "platform/output_file.h"
#include "sample/models/names.h"
#include "scene/lighting_file.h"
#include "scene/model/model.h"
#include "scene/scene.h"

#include <fmt/core.h>

namespace lumbrix::fuzz {
namespace {

constexpr const char* EquipmentFile = "Outfit.eq";

// The character behind the seeds of three targets: the character file, the equipment file and the
// model bank.
CharDetails Warden()
{
    CharDetails details{.skinColor = 1, .hairStyle = 2, .race = sample::Race};
    details.loadItemSet(sample::WardenSet);
    // Set after the item set is loaded, so that the set cannot replace it.
    details.equipment[CharSlot::Tabard] = GuildTabardItem;
    return details;
}

std::vector<Bytes> CharacterSeeds()
{
    return {ToBytes(CharacterText(sample::MaleModel, Warden(), {}))};
}

bool RunCharacter(ByteView input)
{
    // Starts with a known race, so that an input which names none can still be dressed.
    CharDetails details{.race = sample::Race};
    TabardDetails tabard;
    ReadCharacterText(AsText(input), details, tabard);
    PlayerAttire(details, tabard);
    // The text is dropped: writing the details that the input produced is itself the trial.
    CharacterText(sample::MaleModel, details, tabard);
    return CharacterModelName(AsText(input)) == sample::MaleModel;
}

std::vector<Bytes> EquipmentSeeds()
{
    // The seed takes the way through a file because `saveEquipment` writes to a path. RunEquipment
    // uses the same file and overwrites it for each input.
    Warden().saveEquipment(EquipmentFile, {});
    return {ReadFile(EquipmentFile).value()};
}

bool RunEquipment(ByteView input)
{
    WriteFile(EquipmentFile, input);
    CharDetails details{.race = sample::Race};
    TabardDetails tabard;
    // The result is only reported. Whatever was read is worn and saved again, also when the load
    // returns false.
    const bool tookFeatures = details.loadEquipment(EquipmentFile, tabard);
    PlayerAttire(details, tabard);
    details.saveEquipment(EquipmentFile, tabard);
    return tookFeatures;
}

std::vector<Bytes> BankSeeds()
{
    // One entry has an empty texture name between two others, and one carries a whole character,
    // so both shapes are among the starting inputs.
    return {EncodeModelBank(
        {{.name = "Dragon", .fileName = sample::CreatureModel, .textures = {"One", "", "Three"}},
         {"Warden", sample::MaleModel, ModelType::Character, {}, {}, {}, Warden()}})};
}

bool RunBank(ByteView input)
{
    const ModelBankContent bank = ParseModelBank(input);
    // The entries are used even when `complete` is false, and each gets details of its own, so
    // that nothing carries over from the one before.
    for (const ModelBankEntry& entry : bank.entries) {
        CharDetails details{.race = sample::Race};
        entry.restore(details);
        PlayerAttire(details, {});
    }
    // Whatever was parsed must survive being saved and read again. A failure here is a fault
    // rather than a refusal, hence `std::logic_error`, which nothing here catches.
    if (!ParseModelBank(EncodeModelBank(bank.entries)).complete)
        throw std::logic_error("A bank that was saved again does not load.");
    return bank.complete;
}

std::vector<Bytes> ProfileSeeds()
{
    // Besides the race and the helm that are filled in, the page has a document type with an
    // entity, a comment and a CDATA section, so that mutations start from these parts of XML too.
    // The entity `&g;` stands for "Female".
    return {ToBytes(fmt::format(
        R"(<?xml version="1.0" encoding="UTF-8"?><!DOCTYPE page [<!ENTITY g "Female">]><page>)"
        R"(<characterInfo><character raceId="{}" gender="&g;"/><characterTab><!-- worn --><items>)"
        R"(<item slot="0" id="{}"/><![CDATA[ ]]></items></characterTab></characterInfo></page>)",
        sample::Race, sample::item::Helm))};
}

bool RunProfile(ByteView input)
{
    const std::optional<Profile> profile = ParseProfilePage(AsText(input));
    if (!profile)
        return false;
    // A page may be accepted without a figure; its items are then still worn.
    if (profile->figure)
        FindCharacterModel(profile->figure->race, profile->figure->gender);
    CharDetails details{.race = sample::Race};
    // The slot is used as an index without a check, so ParseProfilePage has to return only slots
    // that exist.
    for (const auto& [slot, itemId] : profile->items)
        details.equipment[slot] = itemId;
    PlayerAttire(details, {});
    return true;
}

std::vector<Bytes> LightingSeeds()
{
    // Light 0 keeps its defaults, while the other two are enabled with different types.
    Lighting lighting{.drawLightObjects = true};
    lighting.lights[1] = {.enabled = true, .relative = true, .type = LightKind::Spot};
    lighting.lights[2] = {.enabled = true, .type = LightKind::Positional};
    return {ToBytes(FormatLighting(lighting))};
}

bool RunLighting(ByteView input)
{
    const std::optional<Lighting> lighting = ParseLighting(AsText(input), {});
    if (!lighting)
        return false;
    Scene scene;
    scene.LoadModel(sample::SparkleEffect);
    // Assigned after the model is loaded, so that loading cannot change what the input has set.
    scene.lighting = *lighting;
    DrawFrame(scene);
    // Reads the lighting back from its own text; a failure only makes the result false.
    return ParseLighting(FormatLighting(*lighting), {}).has_value();
}

} // namespace

const Target CharacterTarget{"chr", Format::Text, CharacterSeeds, RunCharacter};
const Target EquipmentTarget{"eq", Format::Text, EquipmentSeeds, RunEquipment};
const Target BankTarget{"bank", Format::Records, BankSeeds, RunBank};
const Target ProfileTarget{"profile", Format::Text, ProfileSeeds, RunProfile};
const Target LightingTarget{"lit", Format::Text, LightingSeeds, RunLighting};

} // namespace lumbrix::fuzz
