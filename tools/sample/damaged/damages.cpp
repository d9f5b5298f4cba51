#include "sample/damaged/damages.h"

#include "platform/output_file.h"

#include <StormLib.h>
#include <bzlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace lumbrix::sample::damaged {
namespace {

Bytes Joined(ByteView first, ByteView second)
{
    Bytes bytes(first.begin(), first.end());
    bytes.insert(bytes.end(), second.begin(), second.end());
    return bytes;
}

/// A sparse stream of exactly `length` bytes that makes `size` bytes: runs of zeros, and of bytes
/// copied where it has room to spare, then a run that copies 128 bytes, of which it holds 28.
Bytes SparseStreamCopyingPast(std::size_t length, std::size_t size)
{
    constexpr std::size_t Copied = 128, Held = 28, Head = 5;
    constexpr std::size_t Zeros = 130, FewestZeros = 3;
    if (size <= Copied || length < Head + 1 + Held)
        throw std::invalid_argument("no sparse stream of that length makes that size");
    const std::size_t made = size - Copied;
    const std::size_t room = length - (Head + 1 + Held);
    // `copied` bytes in runs of up to 128, and `runs` runs of zeros, fill the room.
    std::size_t copied = 0, runs = room;
    while (copied <= made && made - copied < FewestZeros * runs) {
        ++copied;
        runs = room - std::min(room, copied + (copied + Copied - 1) / Copied);
    }
    if (copied > made || made - copied > Zeros * runs)
        throw std::invalid_argument("no sparse stream of that length makes that size");

    Bytes stream{MPQ_COMPRESSION_SPARSE, static_cast<std::uint8_t>(size >> 24),
                 static_cast<std::uint8_t>(size >> 16), static_cast<std::uint8_t>(size >> 8),
                 static_cast<std::uint8_t>(size)};
    for (std::size_t run = 0, zeros = made - copied; run < runs; ++run) {
        const std::size_t own = zeros / (runs - run);
        stream.push_back(static_cast<std::uint8_t>(own - FewestZeros));
        zeros -= own;
    }
    for (std::size_t left = copied; left > 0;) {
        const std::size_t own = std::min(left, Copied);
        stream.push_back(static_cast<std::uint8_t>(0x80 | (own - 1)));
        stream.insert(stream.end(), own, 'x');
        left -= own;
    }
    stream.push_back(0x80 | (Copied - 1));
    stream.insert(stream.end(), Held, 'x');
    return stream;
}

/// A unit of `content` compressed with bzip2, its compression byte first.
Bytes Bzip2Of(ByteView content)
{
    Bytes unit(content.size() + content.size() / 100 + 700);
    auto length = static_cast<unsigned>(unit.size() - 1);
    if (BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(unit.data() + 1), &length,
                                 const_cast<char*>(reinterpret_cast<const char*>(content.data())),
                                 static_cast<unsigned>(content.size()), 9, 0, 0) != BZ_OK)
        throw std::runtime_error("bzip2 does not compress");
    unit[0] = MPQ_COMPRESSION_BZIP2;
    unit.resize(length + 1);
    return unit;
}

std::size_t LastSector(ArchiveEdit& archive, const std::string& name)
{
    return archive.sectorCount(name) - 1;
}

} // namespace

void SetWord(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t word)
{
    std::memcpy(bytes.subspan(offset, sizeof(word)).data(), &word, sizeof(word));
}

void WriteDamaged(const fs::path& path, const DamagedArchive& archive)
{
    Files files = archive.sound;
    ArchiveOptions options = archive.options;
    for (const auto& [name, file] : archive.damaged) {
        if (file.content) {
            files[name] = *file.content;
            options.files[name] = file.options;
        }
    }
    WriteArchive(path, files, options);
    ArchiveEdit edit(path);
    for (const auto& [name, file] : archive.damaged)
        file.damage(edit, name);
    edit.save();
}

DamagedFile UnitPastItsSize(ByteView content, std::size_t extra)
{
    return {Joined(content, Bytes(extra, 'A')),
            {.compression = 0, .singleUnit = true},
            [size = content.size()](ArchiveEdit& archive, const std::string& name) {
                archive.block(name).size = static_cast<std::uint32_t>(size);
            }};
}

DamagedFile ClaimingSize(Bytes content, std::uint32_t size)
{
    return {
        std::move(content),
        {.singleUnit = true},
        [size](ArchiveEdit& archive, const std::string& name) { archive.block(name).size = size; }};
}

DamagedFile LzmaFirstSector(Bytes content)
{
    return {std::move(content), {}, [](ArchiveEdit& archive, const std::string& name) {
                // The mask, then LZMA's header: its properties and the size of its dictionary.
                Bytes unit(archive.sector(name, 0).size());
                constexpr std::array<std::uint8_t, 6> Header{
                    MPQ_COMPRESSION_LZMA, 0x5D, 0, 0, 0x10, 0};
                std::ranges::copy(Header, unit.begin());
                archive.replaceSector(name, 0, unit);
            }};
}

DamagedFile Bzip2CutShort(Bytes content)
{
    return {std::move(content),
            {.compression = MPQ_COMPRESSION_BZIP2},
            [](ArchiveEdit& archive, const std::string& name) {
                const std::size_t last = LastSector(archive, name);
                Bytes unit = archive.sector(name, last);
                if (unit.size() >= archive.sectorContentSize(name, last) ||
                    unit[0] != MPQ_COMPRESSION_BZIP2)
                    throw std::runtime_error(name + " is not compressed with bzip2");
                unit.resize(unit.size() - 8);
                archive.replaceSector(name, last, unit);
            }};
}

DamagedFile SparseCopyingPast(Bytes content)
{
    return {std::move(content), {}, [](ArchiveEdit& archive, const std::string& name) {
                archive.replaceSector(name, 0,
                                      SparseStreamCopyingPast(archive.sector(name, 0).size(),
                                                              archive.sectorContentSize(name, 0)));
            }};
}

DamagedFile OddEncipheredTable(Bytes content)
{
    return {std::move(content),
            {.enciphered = true},
            [](ArchiveEdit& archive, const std::string& name) {
                std::vector<std::uint32_t> table = archive.sectorTable(name);
                table[0] += 2;
                archive.setSectorTable(name, table);
            }};
}

DamagedFile ChecksumsPastTheirTable(Bytes content, std::uint32_t past)
{
    return {std::move(content),
            {.sectorChecksums = true},
            [past](ArchiveEdit& archive, const std::string& name) {
                std::vector<std::uint32_t> table = archive.sectorTable(name);
                table.back() = table[table.size() - 2] + past;
                archive.setSectorTable(name, table);
                BlockEntry& block = archive.block(name);
                block.storedSize = std::max(block.storedSize, table.back());
            }};
}

DamagedFile ZlibByteChanged(Bytes content)
{
    return {std::move(content), {}, [](ArchiveEdit& archive, const std::string& name) {
                for (std::size_t sector = 0; sector < archive.sectorCount(name); ++sector) {
                    Bytes unit = archive.sector(name, sector);
                    if (unit.size() < archive.sectorContentSize(name, sector)) {
                        unit[unit.size() / 2] ^= 0x55;
                        archive.replaceSector(name, sector, unit);
                    }
                }
            }};
}

DamagedFile WithoutExistsFlag()
{
    return {std::nullopt, {}, [](ArchiveEdit& archive, const std::string& name) {
                archive.block(name).flags &= ~MPQ_FILE_EXISTS;
            }};
}

DamagedFile ListFileBzip2CutShort()
{
    return {
        std::nullopt, {}, [](ArchiveEdit& archive, const std::string& name) {
            const std::size_t last = LastSector(archive, name);
            const std::size_t length = archive.sectorContentSize(name, last);
            Bytes unit = Bzip2Of(ByteView(archive.content(name)).last(length));
            // Shorter than its content, so that it is taken for packed.
            unit.resize(std::min({archive.sector(name, last).size(), length - 1, unit.size() - 8}));
            archive.replaceSector(name, last, unit);
        }};
}

DamagedFile PatchOf(const Patch& patch, const std::function<void(std::span<std::uint8_t>)>& damage)
{
    return {PatchEntry(patch.data),
            {.compression = 0},
            [damage, sizeAfter = patch.sizeAfter](ArchiveEdit& archive, const std::string& name) {
                MakePatchEntry(archive.block(name), sizeAfter);
                if (damage)
                    damage(archive.stored(name));
            }};
}

DamagedFile SecondEntryOf(const std::string& patched, const Patch& patch)
{
    DamagedFile second = PatchOf(patch);
    second.damage = [patched, make = second.damage](ArchiveEdit& archive, const std::string& name) {
        make(archive, name);
        archive.giveNameOf(patched, name);
    };
    return second;
}

DamagedFile PlainPatchInOneUnit(const Patch& patch)
{
    return {Joined(PatchInfo(patch.data), patch.data),
            {.compression = 0, .singleUnit = true},
            [sizeAfter = patch.sizeAfter](ArchiveEdit& archive, const std::string& name) {
                BlockEntry& block = archive.block(name);
                block.flags |= MPQ_FILE_PATCH_FILE;
                block.size = sizeAfter;
            }};
}

DamagedFile ImplodedPatchShorterThanItsInfo(const Patch& patch)
{
    Bytes info = PatchInfo(patch.data);
    info.resize(12);
    return {info,
            {.compression = 0},
            [sizeAfter = patch.sizeAfter](ArchiveEdit& archive, const std::string& name) {
                BlockEntry& block = archive.block(name);
                block.flags |= MPQ_FILE_PATCH_FILE | MPQ_FILE_IMPLODE;
                block.size = sizeAfter;
            }};
}

void InfoPastItsEntry(std::span<std::uint8_t> entry)
{
    SetWord(entry, 0, static_cast<std::uint32_t>(entry.size() + 4));
}

Patch CopyPatchChanged(ByteView file, std::size_t offset, std::uint32_t word)
{
    Bytes data = CopyPatch(file);
    SetWord(data, offset, word);
    return {data, static_cast<std::uint32_t>(file.size())};
}

Patch DifferencePastItsFile(ByteView file)
{
    // Its header promises the file as it was; its difference makes 4 KiB of zeros more.
    constexpr std::size_t SizeAfter = 12;
    Bytes data = DifferencePatch(file, Joined(file, Bytes(4096, 0)));
    SetWord(data, SizeAfter, static_cast<std::uint32_t>(file.size()));
    return {data, static_cast<std::uint32_t>(file.size())};
}

} // namespace lumbrix::sample::damaged
