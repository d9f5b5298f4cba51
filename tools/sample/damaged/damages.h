#pragma once

// Files damaged inside, as a bad disk, a cut-off download or a crafted mod would leave them. Each
// is written by the sample's writer, then changed where it lies in the archive.

#include "sample/archive_edit.h"
#include "sample/patch_writer.h"

#include <functional>
#include <optional>

namespace lumbrix::sample::damaged {

/// A file as the writer writes it, and what is then changed of it.
struct DamagedFile {
    /// Nothing for a file that the writer makes itself, such as "(signature)".
    std::optional<Bytes> content;
    FileOptions options;
    std::function<void(ArchiveEdit&, const std::string& name)> damage;
};
using DamagedFiles = std::map<std::string, DamagedFile>;

/// An archive of version 1, as the older games have them.
struct DamagedArchive {
    DamagedFiles damaged;
    /// Written as they are.
    Files sound;
    ArchiveOptions options{.header = ArchiveHeader::Version1};
};

/// Writes it, and the folders above it. Throws `FileError`.
void WriteDamaged(const fs::path& path, const DamagedArchive& archive);

// The damages of a file.

/// In one unit, stored `extra` bytes longer than its entry's size.
DamagedFile UnitPastItsSize(ByteView content, std::size_t extra);
/// In one unit, its entry claiming `size`.
DamagedFile ClaimingSize(Bytes content, std::uint32_t size);
/// Its first sector stored with the mask of LZMA and an LZMA header, then zeros.
DamagedFile LzmaFirstSector(Bytes content);
/// Compressed with bzip2, its last sector cut short by 8 bytes.
DamagedFile Bzip2CutShort(Bytes content);
/// Its first sector a sparse stream whose last run copies 128 bytes of which it holds 28.
DamagedFile SparseCopyingPast(Bytes content);
/// Enciphered, the deciphered first offset of its sector table 2 bytes past the table.
DamagedFile OddEncipheredTable(Bytes content);
/// With sector checksums whose block runs `past` bytes from its start, past the table's room.
DamagedFile ChecksumsPastTheirTable(Bytes content, std::uint32_t past);
/// Each sector's zlib stream with its middle byte changed.
DamagedFile ZlibByteChanged(Bytes content);
/// A file that the writer makes, without the flag of a file that exists.
DamagedFile WithoutExistsFlag();
/// The list file that the writer makes, its last sector compressed with bzip2 and cut short.
DamagedFile ListFileBzip2CutShort();

// The damages of a patch, in an update.

/// A patch's entry as the sample's updates store it, then `damage` done to its stored bytes.
DamagedFile PatchOf(const Patch& patch,
                    const std::function<void(std::span<std::uint8_t>)>& damage = {});
/// A patch under another name, which then becomes a second hash entry of the patch `patched`.
DamagedFile SecondEntryOf(const std::string& patched, const Patch& patch);
/// A patch's info and data, stored plain in one unit.
DamagedFile PlainPatchInOneUnit(const Patch& patch);
/// Imploded, its entry holding the first 12 bytes of the patch's info.
DamagedFile ImplodedPatchShorterThanItsInfo(const Patch& patch);

/// A patch that keeps `file`, with the word at `offset` of its data changed.
Patch CopyPatchChanged(ByteView file, std::size_t offset, std::uint32_t word);
/// A patch that claims to keep `file`, whose difference makes 4 KiB more.
Patch DifferencePastItsFile(ByteView file);

/// Damages a patch's entry: its info claims 4 bytes more than the entry holds.
void InfoPastItsEntry(std::span<std::uint8_t> entry);

/// Sets the 32-bit word at `offset`.
void SetWord(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t word);

} // namespace lumbrix::sample::damaged
