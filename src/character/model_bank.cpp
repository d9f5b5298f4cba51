/*
 * Keeps named presets in a binary file. `ModelBank` reads them through `ParseModelBank` when
 * constructed, lets callers edit `entries` directly, and writes them all back through
 * `EncodeModelBank` in `save`. Entries follow each other without a length or marker, so
 * `ReadEntry` and `WriteEntry` must agree on every field and its order. What loading found out,
 * `damaged` and `hadEntries`, decides how the next `save` treats the old file.
 */
#include "character/model_bank.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/output_file.h"
#include "platform/text.h"
#include "scene/model/model.h"

namespace lumbrix {
namespace {

// A file begins with the magic and two digits of its version.
constexpr std::string_view Magic = "MB";
// The parser reads as many bytes as this has, so it must stay two characters long. A change of
// layout needs a new number here and a test of the version in `ReadEntry`, so that older files can
// still be read.
constexpr std::string_view CurrentVersion = "03";
constexpr int FirstVersionWithPlacement = 2;
constexpr int FirstVersionWithMount = 3;

// A character's block holds these, `useNPC`, these and the equipment.
constexpr std::array CharValues = {
    &CharDetails::skinColor, &CharDetails::faceType,   &CharDetails::hairColor,
    &CharDetails::hairStyle, &CharDetails::facialHair, &CharDetails::facialColor,
    &CharDetails::race,      &CharDetails::gender,
};
// Like that of `CharValues`, the order here is the order in the file, so moving a member would
// make old files load wrongly.
constexpr std::array ShowFlags = {
    &CharDetails::showUnderwear,  &CharDetails::showEars, &CharDetails::showHair,
    &CharDetails::showFacialHair, &CharDetails::showFeet,
};
// The equipment is copied to the file as raw bytes, so another slot would change the layout. A
// character's block is 8 × 4 + 4 + 5 + 60 = 101 bytes.
static_assert(sizeof(Equipment) == 15 * sizeof(std::int32_t));

std::string ReadString(ByteReader& in)
{
    return std::string(AsText(in.readBytes(in.read<std::uint32_t>())));
}

void WriteString(ByteWriter& out, std::string_view text)
{
    out.write(static_cast<std::uint32_t>(text.size()));
    out.writeText(text);
}

ModelBankEntry ReadEntry(ByteReader& in, int version)
{
    // Initialisers in braces are evaluated from left to right, so the name is read before the file
    // name.
    ModelBankEntry entry{.name = ReadString(in), .fileName = ReadString(in)};
    if (version >= FirstVersionWithPlacement) {
        entry.pos = in.read<Vector3>();
        entry.rot = in.read<Vector3>();
    }
    entry.modelType = in.read<ModelType>();

    if (entry.modelType == ModelType::Plain) {
        for (auto left = in.read<std::uint32_t>(); left > 0; --left)
            entry.textures.push_back(ReadString(in));
    } else if (entry.modelType == ModelType::Character) {
        for (const auto value : CharValues)
            entry.details.*value = in.read<std::int32_t>();
        entry.details.useNPC = in.read<std::int32_t>() != 0;
        for (const auto flag : ShowFlags)
            entry.details.*flag = in.read<std::uint8_t>() != 0;
        entry.details.equipment = in.read<Equipment>();
    }
    if (version >= FirstVersionWithMount)
        entry.mount = ReadString(in);
    return entry;
}

void WriteEntry(ByteWriter& out, const ModelBankEntry& entry)
{
    WriteString(out, entry.name);
    WriteString(out, entry.fileName);
    out.write(entry.pos);
    out.write(entry.rot);
    out.write(entry.modelType);

    if (entry.modelType == ModelType::Plain) {
        out.write(static_cast<std::uint32_t>(entry.textures.size()));
        for (const std::string& texture : entry.textures)
            WriteString(out, texture);
    } else if (entry.modelType == ModelType::Character) {
        for (const auto value : CharValues)
            out.write<std::int32_t>(entry.details.*value);
        out.write<std::int32_t>(entry.details.useNPC);
        for (const auto flag : ShowFlags)
            out.write<std::uint8_t>(entry.details.*flag);
        out.write(entry.details.equipment);
    }
    WriteString(out, entry.mount);
}

void SetAside(const fs::path& file)
{
    fs::path aside = file.string() + ".damaged";
    // Tries ".damaged", then ".damaged2", ".damaged3" and so on, so that earlier copies are not
    // overwritten.
    for (int number = 2; IsFile(aside); ++number)
        aside = file.string() + ".damaged" + std::to_string(number);

    std::error_code error;
    fs::rename(file, aside, error);
    if (error)
        throw FileError(aside, error.message());
}

} // namespace

// `useNPC` is stored in the file but not passed on; the target keeps its own.
void ModelBankEntry::restore(CharDetails& target) const
{
    for (const auto value : CharValues)
        target.*value = details.*value;
    for (const auto flag : ShowFlags)
        target.*flag = details.*flag;
    target.equipment = details.equipment;
}

ModelBankContent ParseModelBank(ByteView bytes)
{
    ModelBankContent content;
    try {
        ByteReader in(bytes);
        if (AsText(in.readBytes(Magic.size())) != Magic)
            return content;
        const int version = LeadingInt(AsText(in.readBytes(CurrentVersion.size())));
        // An entry is added only after it has been read whole, so one that breaks off leaves those
        // before it intact.
        while (!in.atEnd())
            content.entries.push_back(ReadEntry(in, version));
    } catch (const FormatError&) {
        return content;
    }
    content.complete = true;
    return content;
}

Bytes EncodeModelBank(const std::vector<ModelBankEntry>& entries)
{
    ByteWriter out;
    out.writeText(Magic);
    out.writeText(CurrentVersion);
    for (const ModelBankEntry& entry : entries) {
        if (!entry.name.empty())
            WriteEntry(out, entry);
    }
    return out.take();
}

ModelBank::ModelBank(fs::path path) : file(std::move(path))
{
    // A file that cannot be read is parsed as empty bytes. These lack the magic, so the bank
    // starts empty and counts as damaged; `save` therefore also checks that there is a file to set
    // aside.
    ModelBankContent content = ParseModelBank(ReadFile(file).value_or(Bytes()));
    entries = std::move(content.entries);
    damaged = !content.complete;
    hadEntries = !entries.empty();
}

void ModelBank::save()
{
    // A bank that has been empty all along writes no file, but one that was emptied is written, or
    // its deleted presets would come back.
    if (entries.empty() && !hadEntries)
        return;

    OutputFile output(file);
    output.write(EncodeModelBank(entries));
    // Comes after the new content is written and before the commit, which needs the old name free
    // for the new file. If the renaming fails, the exception skips the commit.
    if (damaged && IsFile(file))
        SetAside(file);
    output.commit();
    // From here on the file is the one just written, so the next `save` must not set it aside.
    damaged = false;
    hadEntries = !entries.empty();
}

} // namespace lumbrix
