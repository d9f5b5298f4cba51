/*
 * Loads a whole archive into memory, deciphers its block and hash tables, and lets a caller alter
 * stored bytes and table entries before writing everything back. StormLib keeps its own handle on
 * the file and serves to locate names, keys and content. What it says of a name is remembered on
 * first use, together with the block entry of that moment, and nearly all methods go through that
 * record. Edits made through `block` therefore do not change where `stored` or the sector methods
 * look. Nothing reaches the disk until `save`.
 */
#include "sample/archive_edit.h"

#include "data/archive_flags.h"
#include "data/archive_reader/decipher.h"
#include "platform/output_file.h"

#include <StormLib.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstring>

namespace lumbrix::sample {
namespace {

// T has to be the type that StormLib stores for `what`, because its size is passed as the room
// available.
template <class T>
T InfoOf(HANDLE file, SFileInfoClass what)
{
    T value{};
    SFileGetFileInfo(file, what, &value, sizeof(value), nullptr);
    return value;
}

std::span<std::uint8_t> Span(Bytes& bytes, std::size_t offset, std::size_t size,
                             const fs::path& path)
{
    // Compares against what is left after the offset, so that a huge offset and size cannot wrap
    // around in a sum. With 100 bytes, offset 90 and size 20 fail because only 10 are left.
    if (offset > bytes.size() || size > bytes.size() - offset)
        throw FileError(path, "it holds no such bytes");
    return {bytes.data() + offset, size};
}

// Block entries are copied as raw memory to and from the file's table, so BlockEntry has to keep
// the size and field order of TMPQBlock.
static_assert(sizeof(BlockEntry) == sizeof(TMPQBlock));

} // namespace

ArchiveEdit::ArchiveEdit(fs::path path) : path(std::move(path))
{
    std::optional<Bytes> read = ReadFile(this->path);
    TMPQHeader header{};
    if (!read || read->size() < 32)
        throw FileError(this->path, "it cannot be read");
    bytes = std::move(*read);
    // 32 bytes are the header of version 1, which version 2 only extends, so the later fields stay
    // 0 here.
    std::memcpy(&header, bytes.data(), 32);
    if (header.wFormatVersion > MPQ_FORMAT_VERSION_2)
        throw FileError(this->path, "its tables are not those of version 1 or 2");
    // The header stores a power: 3 gives 512 << 3, or 4096 bytes.
    sectorSize = 512u << header.wSectorSize;

    const std::span<std::uint8_t> blockTable = Span(
        bytes, header.dwBlockTablePos, header.dwBlockTableSize * sizeof(TMPQBlock), this->path);
    // Deciphered in a copy, so `bytes` keeps the table as the file has it.
    Bytes deciphered(blockTable.begin(), blockTable.end());
    reader::Decipher(deciphered, MPQ_KEY_BLOCK_TABLE);
    blocks.resize(header.dwBlockTableSize);
    std::memcpy(blocks.data(), deciphered.data(), deciphered.size());
    const std::span<std::uint8_t> hashTable =
        Span(bytes, header.dwHashTablePos, header.dwHashTableSize * sizeof(TMPQHash), this->path);
    hashes.assign(hashTable.begin(), hashTable.end());
    reader::Decipher(hashes, MPQ_KEY_HASH_TABLE);

    // Opened as the last step: the destructor does not run when a constructor throws, so a failure
    // after this would leave the handle open.
    if (!SFileOpenArchive(this->path.c_str(), 0, ArchiveOpenFlags, &mpq))
        throw FileError(this->path,
                        fmt::format("StormLib cannot open it, error {}", GetLastError()));
}

ArchiveEdit::~ArchiveEdit()
{
    SFileCloseArchive(mpq);
}

// The reference stays valid while other names are looked up, since a std::map does not move its
// elements; giveNameOf holds two at once.
const ArchiveEdit::Found& ArchiveEdit::find(const std::string& name)
{
    if (const auto known = found.find(name); known != found.end())
        return known->second;
    HANDLE file = nullptr;
    if (!SFileOpenFileEx(mpq, name.c_str(), SFILE_OPEN_FROM_MPQ, &file))
        throw FileError(path, "it holds no " + name);
    Found own{.block = InfoOf<DWORD>(file, SFileInfoFileIndex),
              .hash = InfoOf<DWORD>(file, SFileInfoHashIndex),
              .key = InfoOf<DWORD>(file, SFileInfoEncryptionKey),
              .name1 = InfoOf<DWORD>(file, SFileInfoNameHash1),
              .name2 = InfoOf<DWORD>(file, SFileInfoNameHash2)};
    SFileCloseFile(file);
    // Checked here once, so that later uses of the block and hash indices need no check of their
    // own.
    if (own.block >= blocks.size() || (own.hash + 1) * sizeof(TMPQHash) > hashes.size())
        throw FileError(path, "its tables do not hold " + name);
    own.entry = blocks[own.block];
    return found[name] = own;
}

std::span<std::uint8_t> ArchiveEdit::stored(const std::string& name)
{
    const BlockEntry& entry = find(name).entry;
    return Span(bytes, entry.position, entry.storedSize, path);
}

// Refers into the live table that `save` writes. `find` runs first and so remembers the entry
// before the caller can change it.
BlockEntry& ArchiveEdit::block(const std::string& name)
{
    return blocks[find(name).block];
}

std::size_t ArchiveEdit::sectorCount(const std::string& name)
{
    // Rounds up: 10000 bytes in sectors of 4096 make 3, and an empty file has none.
    return (find(name).entry.size + sectorSize - 1) / sectorSize;
}

std::size_t ArchiveEdit::sectorContentSize(const std::string& name, std::size_t index)
{
    const std::size_t size = find(name).entry.size;
    // The inner min keeps the subtraction from going below 0. For 10000 bytes and sectors of 4096,
    // sector 2 holds 1808 and sector 3 holds 0.
    return std::min<std::size_t>(sectorSize, size - std::min(size, index * sectorSize));
}

Bytes ArchiveEdit::content(const std::string& name)
{
    // Read through StormLib's handle and not from `bytes`, so changes made in memory do not show.
    HANDLE file = nullptr;
    Bytes content(find(name).entry.size);
    DWORD read = 0;
    const bool done =
        SFileOpenFileEx(mpq, name.c_str(), SFILE_OPEN_FROM_MPQ, &file) &&
        SFileReadFile(file, content.data(), static_cast<DWORD>(content.size()), &read, nullptr) &&
        read == content.size();
    SFileCloseFile(file);
    if (!done)
        throw FileError(path, "StormLib cannot read " + name);
    return content;
}

std::size_t ArchiveEdit::tableWords(const std::string& name)
{
    const BlockEntry& entry = find(name).entry;
    // Files stored plain or as a single unit have no table, and their first bytes would be
    // mistaken for offsets.
    if ((entry.flags & MPQ_FILE_COMPRESS_MASK) == 0 || (entry.flags & MPQ_FILE_SINGLE_UNIT) != 0)
        throw FileError(path, name + " has no sector table");
    // Three sectors need 4 offsets, or 5 with checksums.
    return sectorCount(name) + ((entry.flags & MPQ_FILE_SECTOR_CRC) != 0 ? 2 : 1);
}

std::vector<std::uint32_t> ArchiveEdit::sectorTable(const std::string& name)
{
    const std::size_t words = tableWords(name);
    Bytes table(stored(name).begin(), stored(name).begin() + words * 4);
    // The table is enciphered with the file's key minus 1, and sector i with the key plus i.
    if ((find(name).entry.flags & MPQ_FILE_ENCRYPTED) != 0)
        reader::Decipher(table, find(name).key - 1);
    std::vector<std::uint32_t> offsets(words);
    std::memcpy(offsets.data(), table.data(), table.size());
    return offsets;
}

void ArchiveEdit::setSectorTable(const std::string& name, std::span<const std::uint32_t> offsets)
{
    // The sectors lie right behind the table, so another length would run into them or leave a
    // gap. The offsets themselves are stored as given.
    if (offsets.size() != tableWords(name))
        throw FileError(path, "a sector table of another length for " + name);
    const std::span<std::uint8_t> table = stored(name).first(offsets.size() * 4);
    std::memcpy(table.data(), offsets.data(), table.size());
    if ((find(name).entry.flags & MPQ_FILE_ENCRYPTED) != 0)
        reader::Encipher(table, find(name).key - 1);
}

Bytes ArchiveEdit::sector(const std::string& name, std::size_t index)
{
    const std::vector<std::uint32_t> offsets = sectorTable(name);
    // The index is tested first, which keeps both offsets within the table: it has at least one
    // word more than there are sectors.
    if (index >= sectorCount(name) || offsets[index] > offsets[index + 1])
        throw FileError(path, fmt::format("{} has no sector {}", name, index));
    const std::span<std::uint8_t> own = stored(name);
    Bytes unit(own.begin() + offsets[index], own.begin() + offsets[index + 1]);
    if ((find(name).entry.flags & MPQ_FILE_ENCRYPTED) != 0)
        reader::Decipher(unit, find(name).key + static_cast<std::uint32_t>(index));
    return unit;
}

void ArchiveEdit::replaceSector(const std::string& name, std::size_t index, ByteView unit)
{
    std::vector<std::uint32_t> offsets = sectorTable(name);
    // `sector` also throws for an index out of range, before the offsets are used below.
    const std::size_t room = sector(name, index).size();
    // Of 3 sectors, index 2 is last when the table has 4 words. With checksums it has 5, and the
    // sector's end is also where the checksums start, so it may not move.
    const bool last = index + 1 == sectorCount(name) && offsets.size() == index + 2;
    if (unit.size() > room || (unit.size() < room && !last))
        throw FileError(path, fmt::format("sector {} of {} has no room for it", index, name));
    const std::span<std::uint8_t> place = stored(name).subspan(offsets[index], unit.size());
    std::ranges::copy(unit, place.begin());
    if ((find(name).entry.flags & MPQ_FILE_ENCRYPTED) != 0)
        reader::Encipher(place, find(name).key + static_cast<std::uint32_t>(index));
    // This is also the start of what follows, which is why a shorter unit is accepted only at the
    // very end. The block entry's stored size is left alone.
    offsets[index + 1] = offsets[index] + static_cast<std::uint32_t>(unit.size());
    setSectorTable(name, offsets);
}

void ArchiveEdit::giveNameOf(const std::string& file, const std::string& other)
{
    const Found& named = find(file);
    const Found& moved = find(other);
    const auto entryAt = [&](std::size_t index) {
        return reinterpret_cast<TMPQHash*>(hashes.data() + index * sizeof(TMPQHash));
    };
    TMPQHash entry = *entryAt(moved.hash);
    // Marked as deleted and not as free, because a free entry would end the lookup of other names
    // that pass this slot.
    entryAt(moved.hash)->dwBlockIndex = HASH_ENTRY_DELETED;
    entry.dwName1 = named.name1;
    entry.dwName2 = named.name2;
    // A lookup goes on past every taken entry: the next free one, or the one given up, is met by
    // a lookup of the name.
    const std::size_t count = hashes.size() / sizeof(TMPQHash);
    // Wraps at the table's end: from slot 15 of 16 the search goes on at 0. It ends at the slot
    // given up at the latest, even in a table without free entries.
    std::size_t slot = (named.hash + 1) % count;
    while (entryAt(slot)->dwBlockIndex != HASH_ENTRY_FREE && slot != moved.hash)
        slot = (slot + 1) % count;
    *entryAt(slot) = entry;
}

void ArchiveEdit::save() const
{
    // Works on copies, so the tables in memory stay deciphered and can be edited and saved again.
    // Their sizes never change, so they fit back where they were read.
    Bytes archive = bytes;
    TMPQHeader header{};
    std::memcpy(&header, archive.data(), 32);
    Bytes table(blocks.size() * sizeof(BlockEntry));
    std::memcpy(table.data(), blocks.data(), table.size());
    reader::Encipher(table, MPQ_KEY_BLOCK_TABLE);
    std::ranges::copy(table, archive.begin() + header.dwBlockTablePos);
    table = hashes;
    reader::Encipher(table, MPQ_KEY_HASH_TABLE);
    std::ranges::copy(table, archive.begin() + header.dwHashTablePos);
    WriteFile(path, archive);
}

} // namespace lumbrix::sample
