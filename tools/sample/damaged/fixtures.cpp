/*
 * Builds one known text, damages it in several ways and writes each result to an archive of its
 * own beside a sound file. Two maps from archive name to damaged file feed two loops: the first
 * set stands alone, while the second holds patches made from that same text. FixtureText takes no
 * input and gives the same bytes on every call, which the patches need to fit their base file.
 */
#include "sample/damaged/damages.h"
#include "sample/damaged/sets.h"

#include <StormLib.h>
#include <fmt/core.h>

namespace lumbrix::sample::damaged {

Bytes FixtureText()
{
    std::string text;
    for (int line = 0; line < 400; ++line)
        text += fmt::format("line {:05} of the damaged file\r\n", line);
    return ToBytes(std::string_view(text).substr(0, 10000));
}

void WriteFixtures(const fs::path& folder)
{
    const Bytes text = FixtureText();
    const std::map<std::string, DamagedFile> ofGames{
        {"lzma-sector-in-version-1", LzmaFirstSector(text)},
        {"bzip2-sector-cut-short", Bzip2CutShort(text)},
        {"single-unit-stored-past-its-size", UnitPastItsSize(text, 16)},
        {"enciphered-sector-table-at-odd-offset", OddEncipheredTable(text)},
        {"sparse-sector-copying-past-its-stream", SparseCopyingPast(text)},
    };
    for (const auto& [name, file] : ofGames) {
        WriteDamaged(folder / (name + ".MPQ"), {.damaged = {{"damaged.txt", file}},
                                                .sound = {{"sound.txt", ToBytes("sound")}}});
    }
    WriteDamaged(folder / "signature-without-exists-flag.MPQ",
                 {.damaged = {{SIGNATURE_NAME, WithoutExistsFlag()}},
                  .sound = {{"sound.txt", ToBytes("sound")}},
                  .options = {.header = ArchiveHeader::Version1, .signature = true}});

    // Where a patch's data keep their own size.
    constexpr std::size_t PatchSize = 4;
    // Builds a new patch on each call, as two of the cases below each take one.
    const auto copy = [&] {
        return Patch{CopyPatch(text), static_cast<std::uint32_t>(text.size())};
    };
    const std::map<std::string, DamagedFile> ofUpdates{
        {"patch-header-shorter-than-itself", PatchOf(CopyPatchChanged(text, PatchSize, 8))},
        {"bsdiff-patch-writing-past-its-file", PatchOf(DifferencePastItsFile(text))},
        {"patch-info-longer-than-its-entry", PatchOf(copy(), InfoPastItsEntry)},
        {"patch-stored-plain-in-one-unit", PlainPatchInOneUnit(copy())},
    };
    for (const auto& [name, file] : ofUpdates) {
        WriteDamaged(folder / fmt::format("korvessa-update-{}.MPQ", name),
                     {.damaged = {{"base\\damaged.txt", file}},
                      .sound = {{"base\\sound.txt", ToBytes("sound")}}});
    }
}

} // namespace lumbrix::sample::damaged
