#include "data/archive_flags.h"
#include "platform/output_file.h"
#include "platform/scope_exit.h"
#include "sample/damaged/damages.h"
#include "sample/damaged/sets.h"

#include <StormLib.h>
#include <fmt/core.h>

#include <algorithm>

namespace lumbrix::sample::damaged {
namespace {

constexpr const char* Toc = "Interface\\FrameXML\\FrameXML.TOC";
constexpr const char* Model = "Creature\\Pipwyrm\\Pipwyrm.m2";
constexpr const char* Update = "korvessa-update-13165.MPQ";
constexpr const char* Patch2 = "patch-2.MPQ";

/// The whole file, as StormLib reads it.
Bytes ReadWhole(HANDLE mpq, const std::string& name)
{
    HANDLE file = nullptr;
    Bytes content;
    DWORD read = 0;
    if (SFileOpenFileEx(mpq, name.c_str(), SFILE_OPEN_FROM_MPQ, &file)) {
        content.resize(SFileGetFileSize(file, nullptr));
        if (!SFileReadFile(file, content.data(), static_cast<DWORD>(content.size()), &read,
                           nullptr) ||
            read != content.size())
            content.clear();
    }
    SFileCloseFile(file);
    return content;
}

/// The files of the sample game's archives by their listed names, each from the first archive
/// that lists it, the Data folder's own before its folders'.
Files FilesOfGame(const fs::path& game)
{
    std::vector<fs::path> archives;
    for (const auto& entry : fs::recursive_directory_iterator(game / "Data")) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !name.starts_with("korvessa-update-"))
            archives.push_back(entry.path());
    }
    std::ranges::sort(archives, {}, [](const fs::path& path) {
        return std::pair(std::distance(path.begin(), path.end()), path);
    });
    Files files;
    for (const fs::path& path : archives) {
        HANDLE mpq = nullptr;
        if (!SFileOpenArchive(path.c_str(), 0, ArchiveOpenFlags, &mpq))
            throw FileError(path, "it cannot be opened");
        const ScopeExit close([&] { SFileCloseArchive(mpq); });
        const Bytes list = ReadWhole(mpq, LISTFILE_NAME);
        for (std::string_view names = AsText(list); !names.empty();) {
            const std::size_t end = std::min(names.find("\r\n"), names.size());
            if (const std::string name(names.substr(0, end));
                !name.empty() && !files.contains(name))
                files[name] = ReadWhole(mpq, name);
            names.remove_prefix(std::min(names.size(), end + 2));
        }
    }
    for (const char* needed : {Toc, Model}) {
        if (files[needed].empty())
            throw FileError(game, fmt::format("its archives hold no {}", needed));
    }
    return files;
}

struct Case {
    std::string readme;
    std::map<std::string, DamagedArchive> archives;
    std::string opens = Model;
};

/// The textures of the sample's model.
std::vector<std::string> SkinsOf(const Files& files)
{
    std::vector<std::string> skins;
    for (const auto& [name, content] : files) {
        if (name.starts_with("Creature\\Pipwyrm\\") && name.ends_with(".blp"))
            skins.push_back(name);
    }
    return skins;
}

/// Each damaged file in a patch that outranks the sample's archives.
std::map<std::string, DamagedArchive> InPatch(DamagedFiles damaged, Files sound = {})
{
    return {{Patch2, {.damaged = std::move(damaged), .sound = std::move(sound)}}};
}

/// A patch of the content TOC in an update.
std::map<std::string, DamagedArchive> InUpdate(DamagedFile patch)
{
    return {{Update, {.damaged = {{fmt::format("base\\{}", Toc), std::move(patch)}}}}};
}

/// A zlib unit of `size` zeros, its compression byte first.
Bytes ZerosUnit(std::size_t size)
{
    const Bytes zeros(size);
    Bytes unit(size);
    int length = static_cast<int>(unit.size());
    SCompCompress(unit.data(), &length, const_cast<std::uint8_t*>(zeros.data()),
                  static_cast<int>(zeros.size()), MPQ_COMPRESSION_ZLIB, 0, 0);
    unit.resize(static_cast<std::size_t>(length));
    return unit;
}

/// A model of zeros as large as StormLib opens a file, 2 GiB less a byte, in sectors of 16 MiB,
/// each stored as the same small zlib stream.
std::map<std::string, DamagedArchive> ModelOfZeros(const std::string& name)
{
    constexpr std::uint32_t SectorSize = 16u << 20, Size = 0x7FFFFFFF;
    constexpr std::uint32_t Sectors = (Size + SectorSize - 1) / SectorSize;
    const Bytes unit = ZerosUnit(SectorSize), last = ZerosUnit(Size - (Sectors - 1) * SectorSize);
    Bytes stored((Sectors + 1) * 4);
    for (std::uint32_t sector = 0; sector < Sectors; ++sector) {
        SetWord(stored, sector * 4, static_cast<std::uint32_t>(stored.size()));
        const Bytes& own = sector + 1 < Sectors ? unit : last;
        stored.insert(stored.end(), own.begin(), own.end());
    }
    SetWord(stored, Sectors * 4, static_cast<std::uint32_t>(stored.size()));
    DamagedFile model{stored, {.compression = 0}, [](ArchiveEdit& archive, const std::string& own) {
                          BlockEntry& block = archive.block(own);
                          block.flags |= MPQ_FILE_COMPRESS;
                          block.size = Size;
                      }};
    return {{Patch2,
             {.damaged = {{name, std::move(model)}},
              .options = {.header = ArchiveHeader::Version1, .sectorSize = SectorSize}}}};
}

/// A list file of 715 million names of one letter, each naming the one file of its archive.
std::map<std::string, DamagedArchive> HugeListFile()
{
    constexpr std::size_t SectorSize = 4096, Names = 715'000'000;
    const std::string line = "a\r\n";
    const std::size_t size = Names * line.size(), sectors = (size + SectorSize - 1) / SectorSize;
    std::string lines;
    while (lines.size() < SectorSize + line.size())
        lines += line;
    // Each sector begins at one of the three places of a line; three units serve them all.
    std::array<Bytes, 3> units;
    for (std::size_t start = 0; start < units.size(); ++start) {
        Bytes& unit = units[start];
        unit.resize(SectorSize);
        int length = static_cast<int>(unit.size());
        SCompCompress(unit.data(), &length, lines.data() + start, SectorSize, MPQ_COMPRESSION_ZLIB,
                      0, 0);
        unit.resize(static_cast<std::size_t>(length));
    }
    const auto unitOf = [&](std::size_t sector) -> ByteView {
        const std::size_t start = sector * SectorSize % line.size();
        return sector + 1 < sectors ? ByteView(units[start])
                                    : AsBytes(lines).subspan(start, size - sector * SectorSize);
    };
    Bytes stored((sectors + 1) * 4);
    for (std::size_t sector = 0; sector < sectors; ++sector) {
        SetWord(stored, sector * 4, static_cast<std::uint32_t>(stored.size()));
        const ByteView unit = unitOf(sector);
        stored.insert(stored.end(), unit.begin(), unit.end());
    }
    SetWord(stored, sectors * 4, static_cast<std::uint32_t>(stored.size()));

    // The list file that the writer makes is given these sectors, which are written as a file.
    constexpr const char* Sectors = "names";
    DamagedFile list{std::nullopt, {}, [size](ArchiveEdit& archive, const std::string& own) {
                         BlockEntry& block = archive.block(own);
                         block = archive.block(Sectors);
                         block.flags = MPQ_FILE_EXISTS | MPQ_FILE_COMPRESS;
                         block.size = static_cast<std::uint32_t>(size);
                     }};
    DamagedFile names{
        std::move(stored), {.compression = 0}, [](ArchiveEdit&, const std::string&) {}};
    return {{Patch2,
             {.damaged = {{LISTFILE_NAME, std::move(list)}, {Sectors, std::move(names)}},
              .sound = {{"a", ToBytes("a")}}}}};
}

using Cases = std::map<std::string, Case>;

/// Damage to the stored bytes of the sample's own files.
Cases FileCases(const Files& files)
{
    const Bytes& toc = files.at(Toc);
    const Bytes& model = files.at(Model);
    const auto onSkins = [&](DamagedFile (*damage)(Bytes)) {
        DamagedFiles damaged;
        for (const std::string& skin : SkinsOf(files))
            damaged[skin] = damage(files.at(skin));
        return InPatch(std::move(damaged));
    };
    const std::string view = "Creature\\Pipwyrm\\Pipwyrm00.skin";
    return {
        {"single-unit-overlong-toc",
         {"The content TOC stored in one unit whose entry gives a stored size 4 KiB larger than "
          "its size.",
          InPatch({{Toc, UnitPastItsSize(toc, 4096)}})}},
        {"single-unit-overlong-model",
         {"The model stored in one unit whose entry gives a stored size 4 KiB larger than its "
          "size.",
          InPatch({{Model, UnitPastItsSize(model, 4096)}})}},
        {"single-unit-16-bytes-over",
         {"The content TOC in one unit, its stored size 16 bytes over its size.",
          InPatch({{Toc, UnitPastItsSize(toc, 16)}})}},
        {"lzma-in-version-1",
         {"The model's first sector compressed with mask 0x12 (LZMA) in a version 1 archive.",
          InPatch({{Model, LzmaFirstSector(model)}})}},
        {"sector-checksums-overlong",
         {"The model with sector checksums whose block runs 4 KiB past the table's room, into the "
          "view that follows it.",
          InPatch({{Model, ChecksumsPastTheirTable(model, 4096 + 64)}}, {{view, files.at(view)}})}},
        {"enciphered-odd-first-offset",
         {"The model enciphered, its sector table's deciphered first offset 2 bytes past the "
          "table, no multiple of 4.",
          InPatch({{Model, OddEncipheredTable(model)}})}},
        {"signature-without-exists",
         {"An archive whose (signature) entry lacks the exists flag.",
          {{Patch2,
            {.damaged = {{SIGNATURE_NAME, WithoutExistsFlag()}},
             .sound = {{Model, model}},
             .options = {.header = ArchiveHeader::Version1, .signature = true}}}}}},
        {"bzip2-cut-short-model",
         {"The model compressed with bzip2, its last sector cut short by 8 bytes.",
          InPatch({{Model, Bzip2CutShort(model)}})}},
        {"bzip2-cut-short-update-list-file",
         {"A plain update whose list file's sector is bzip2, cut short.",
          {{Update,
            {.damaged = {{LISTFILE_NAME, ListFileBzip2CutShort()}},
             .sound = {{"base\\Interface\\Edition.txt", ToBytes("damaged update")}}}}}}},
        {"zlib-one-byte-texture",
         {"The skins' sectors each with one byte of its zlib stream changed.",
          onSkins(ZlibByteChanged)}},
        {"sparse-ending-in-a-copy",
         {"The skins' first sectors sparse, each ending in a copy chunk of 128 bytes that holds "
          "28.",
          onSkins(SparseCopyingPast)}},
    };
}

/// Damage to the patch of the content TOC in an update.
Cases PatchCases(const Bytes& toc)
{
    const Patch copy{CopyPatch(toc), static_cast<std::uint32_t>(toc.size())};
    // Where a patch's data keep their own size and that of the file after them, and where its
    // info keeps the data's size.
    constexpr std::size_t PatchSize = 4, SizeAfter = 12, InfoDataSize = 8;
    const std::string patched = fmt::format("base\\{}", Toc);
    return {
        {"patch-info-longer-than-its-room",
         {"A patch of the content TOC whose info is 4 bytes longer than its entry.",
          InUpdate(PatchOf(copy, InfoPastItsEntry))}},
        {"patch-stored-plain-single-unit",
         {"A patch of the content TOC stored plain in one unit.",
          InUpdate(PlainPatchInOneUnit(copy))}},
        {"ptch-size-smaller-than-header",
         {"A patch of the content TOC whose PTCH size is 8.",
          InUpdate(PatchOf(CopyPatchChanged(toc, PatchSize, 8)))}},
        {"patched-size-of-4-gib",
         {"A patch of the content TOC whose patched size is 0xFFFFFFFF.",
          InUpdate(PatchOf({CopyPatchChanged(toc, SizeAfter, 0xFFFFFFFF).data, 0xFFFFFFFF}))}},
        {"bsdiff-new-size-beyond-buffer",
         {"A BSD0 patch of the content TOC whose control block adds 4 KiB more than the patched "
          "size.",
          InUpdate(PatchOf(DifferencePastItsFile(toc)))}},
        {"imploded-patch-shorter-than-info",
         {"An imploded patch of the content TOC whose entry holds 12 bytes.",
          InUpdate(ImplodedPatchShorterThanItsInfo(copy))}},
        {"two-hash-entries-for-one-patched-name",
         {"An update with two hash entries for the patch of the content TOC.",
          {{Update,
            {.damaged = {{patched, PatchOf(copy)},
                         {patched + " again", SecondEntryOf(patched, copy)}}}}}}},
        {"patch-size-of-4-gib",
         {"A patch of the content TOC whose info gives a data size of 0xFFFFFFFF.",
          InUpdate(PatchOf(
              copy,
              [](std::span<std::uint8_t> entry) { SetWord(entry, InfoDataSize, 0xFFFFFFFF); }))}},
    };
}

/// Files that claim or hold far more than the program can use.
Cases SizeCases(const Files& files)
{
    DamagedFiles claiming;
    for (const auto& [name, content] : files) {
        if (name.starts_with("Creature\\Pipwyrm\\") && claiming.size() < 4)
            claiming[name] = ClaimingSize(content, (2u << 30) - 1);
    }
    const std::string zeros = "Creature\\Zeros\\Zeros.m2";
    return {
        {"two-gib-model-of-zeros",
         {"A model of zeros of 2 GiB less a byte in 16 MiB zlib sectors.", ModelOfZeros(zeros),
          zeros}},
        {"four-files-claiming-2-gib",
         {"Four of the model's files in one unit each, whose entries claim 2 GiB.",
          InPatch(std::move(claiming))}},
        {"huge-list-file", {"A list file of 715 million one-letter names.", HugeListFile()}},
    };
}

} // namespace

void WriteCases(const fs::path& game, const fs::path& folder, std::span<const std::string> chosen)
{
    const Files files = FilesOfGame(game);
    Cases cases = FileCases(files);
    cases.merge(PatchCases(files.at(Toc)));
    cases.merge(SizeCases(files));
    for (const auto& [key, written] : cases) {
        const bool wanted =
            chosen.empty() ? key != "huge-list-file" : std::ranges::count(chosen, key) > 0;
        if (!wanted)
            continue;
        for (const auto& [name, archive] : written.archives)
            WriteDamaged(folder / key / name, archive);
        WriteFile(folder / key / "readme",
                  fmt::format("{}\nopens: {}\n", written.readme, written.opens));
    }
}

} // namespace lumbrix::sample::damaged
