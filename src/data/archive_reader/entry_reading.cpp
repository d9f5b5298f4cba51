/*
 * Brings one file's content out of an archive's entry, deciphering and unpacking it on the way.
 * `ReadEntry` makes an `EntryReader` for the one call, whose `read` turns away entries it has no
 * way to read and then takes one of three paths: a single unit, plain sectors or packed sectors.
 * Bytes come in through `readAt`, are deciphered first and decoded after that, and go out through
 * `take`. Damage travels up as a phrase, with an empty one for success, so a caller may have
 * received pieces before it hears of damage. `Whole` joins the pieces and drops them in that case.
 */
#include "data/archive_reader/entry_reading.h"

#include "data/archive_reader/decipher.h"
#include "data/archive_reader/unit_decoding.h"

#include <StormLib.h>
#include <fmt/core.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace lumbrix::reader {
namespace {

constexpr std::uint32_t PackedFlags = MPQ_FILE_COMPRESS | MPQ_FILE_IMPLODE;

/// Where a sectored file's sectors lie in its entry, and their checksums when it keeps them.
struct SectorTable {
    // Once `readSectorTable` succeeds there is one more offset than sectors, none smaller than the
    // one before, so sector n lies from `offsets[n]` up to `offsets[n + 1]`.
    std::vector<std::uint32_t> offsets;
    // Empty, or one for each sector, made over its deciphered bytes before they are unpacked.
    std::vector<std::uint32_t> checksums;
};

class EntryReader {
public:
    EntryReader(int descriptor, const Entry& entry, std::uint32_t sectorSize, const Pieces& take)
        : descriptor(descriptor), entry(entry), sectorSize(sectorSize),
          packing((entry.flags & MPQ_FILE_IMPLODE) != 0 ? Packing::Imploded : Packing::Compressed),
          take(take)
    {
    }

    std::string read();

private:
    bool readAt(std::uint64_t offset, std::span<std::uint8_t> bytes) const;
    std::string readSingleUnit();
    std::string readPlainSectors();
    std::string readPackedSectors();
    std::string readSectorTable(std::size_t sectors, SectorTable& table);
    std::string readChecksums(std::size_t sectors, SectorTable& table);
    /// Room for as many whole sectors as a piece holds, or for the whole file where it is smaller.
    std::span<std::uint8_t> pieceRoom();

    bool enciphered() const { return (entry.flags & MPQ_FILE_ENCRYPTED) != 0; }

    int descriptor;
    // A reference, as `take` is: the reader must not outlive what it was made with.
    const Entry& entry;
    std::uint32_t sectorSize;
    Packing packing;
    const Pieces& take;
    UnitDecoder decoder;
    // The packed bytes of a unit or sector, reused from one sector to the next.
    Bytes stored;
    // `pieceRoom` returns a view of this, so it must keep its size while that view is in use.
    Bytes piece;
};

constexpr std::string_view PastTheArchive = "lies past the end of the archive";

/// Reads bytes of the entry from `offset` within it; false when they are not all there.
bool EntryReader::readAt(std::uint64_t offset, std::span<std::uint8_t> bytes) const
{
    // Subtracting rather than adding keeps the test from overflowing: with 100 bytes stored,
    // offset 90 leaves room for 10.
    if (offset > entry.storedSize || bytes.size() > entry.storedSize - offset)
        return false;
    std::uint64_t at = entry.position + offset;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t count =
            pread(descriptor, bytes.data() + done, bytes.size() - done, static_cast<off_t>(at));
        // A signal came before any byte was read; the same read is tried again.
        if (count < 0 && errno == EINTR)
            continue;
        // Zero is the end of the archive's file, reached before the entry's end. Other errors give
        // the same answer.
        if (count <= 0)
            return false;
        done += static_cast<std::size_t>(count);
        at += static_cast<std::uint64_t>(count);
    }
    return true;
}

std::span<std::uint8_t> EntryReader::pieceRoom()
{
    // Needs a `sectorSize` above zero, which `read` has checked. Sectors of 4096 bytes give 64 to
    // a piece; one larger than `PieceSize` is still held whole.
    const std::size_t sectors = std::max<std::size_t>(1, PieceSize / sectorSize);
    piece.resize(std::min<std::size_t>(entry.size, sectors * sectorSize));
    return piece;
}

std::string EntryReader::read()
{
    if ((entry.flags & MPQ_FILE_EXISTS) == 0)
        return "has no entry";
    if ((entry.flags & MPQ_FILE_PATCH_FILE) != 0)
        return "is a patch with nothing to patch";
    if ((entry.flags & PackedFlags) == PackedFlags)
        return "is both compressed and imploded";
    // Succeeds without calling `take`. The paths below can then count on at least one byte,
    // without which `pieceRoom` would be empty and the loop over plain sectors would never
    // advance.
    if (entry.size == 0)
        return {};
    if ((entry.flags & MPQ_FILE_SINGLE_UNIT) != 0)
        return readSingleUnit();
    // The sector paths divide by this size; a single unit has no use for it and is dealt with
    // before.
    if (sectorSize == 0)
        return "lies in an archive without sectors";
    if ((entry.flags & PackedFlags) == 0)
        return readPlainSectors();
    return readPackedSectors();
}

/// A unit is unpacked whole, so the whole file is held.
std::string EntryReader::readSingleUnit()
{
    // StormLib reads such a unit into a buffer of the file's size.
    if (entry.storedSize > entry.size)
        return "is stored in one unit longer than its content";
    // Only packing can account for the missing bytes.
    if (entry.storedSize < entry.size && (entry.flags & PackedFlags) == 0)
        return "is stored in one unit shorter than its content";
    // The sizes decide, not the flag: a unit as long as its content is taken as it is, even when
    // flagged as packed.
    const bool packed = entry.storedSize < entry.size;
    Bytes content(entry.size);
    std::span<std::uint8_t> unit = content;
    if (packed) {
        stored.resize(entry.storedSize);
        unit = stored;
    }
    if (!readAt(0, unit))
        return std::string(PastTheArchive);
    if (enciphered())
        Decipher(unit, entry.key);
    if (packed) {
        if (const std::string_view damage = decoder.decode(unit, content, packing); !damage.empty())
            return fmt::format("its one unit {}", damage);
    }
    take(content);
    return {};
}

std::string EntryReader::readPlainSectors()
{
    // A longer entry is accepted, and what follows the content is not read.
    if (entry.storedSize < entry.size)
        return "is stored shorter than its content";
    const std::span<std::uint8_t> room = pieceRoom();
    // Runs on across pieces, so that sector n gets the entry's key plus n.
    std::uint32_t key = entry.key;
    for (std::size_t start = 0; start < entry.size; start += room.size()) {
        const std::span<std::uint8_t> bytes = room.first(std::min(room.size(), entry.size - start));
        if (!readAt(start, bytes))
            return std::string(PastTheArchive);
        // Deciphering starts afresh at each sector. A file of 10000 bytes with sectors of 4096 is
        // deciphered as 4096, 4096 and 1808 bytes, under three successive keys.
        for (std::size_t sector = 0; enciphered() && sector < bytes.size(); sector += sectorSize)
            Decipher(
                bytes.subspan(sector, std::min<std::size_t>(sectorSize, bytes.size() - sector)),
                key++);
        take(bytes);
    }
    return {};
}

std::string EntryReader::readPackedSectors()
{
    // Rounds up: 10000 bytes in sectors of 4096 make 14095 / 4096 = 3 sectors.
    const std::size_t sectors = (std::size_t{entry.size} + sectorSize - 1) / sectorSize;
    SectorTable table;
    if (std::string damage = readSectorTable(sectors, table); !damage.empty())
        return damage;
    const std::span<std::uint8_t> room = pieceRoom();
    std::size_t filled = 0;
    for (std::size_t sector = 0; sector < sectors; ++sector) {
        const std::size_t start = sector * sectorSize;
        const std::span<std::uint8_t> own =
            room.subspan(filled, std::min<std::size_t>(sectorSize, entry.size - start));
        // Cannot wrap below zero, because `readSectorTable` has refused offsets out of order.
        const std::uint32_t length = table.offsets[sector + 1] - table.offsets[sector];
        if (length > own.size())
            return fmt::format("sector {} is stored longer than its content", sector);
        // A sector stored whole is read where it belongs.
        std::span<std::uint8_t> unit = own;
        // Shorter than its content means packed, sector by sector: in one file some may be packed
        // and others stored whole.
        if (length < own.size()) {
            stored.resize(length);
            unit = stored;
        }
        if (!readAt(table.offsets[sector], unit))
            return std::string(PastTheArchive);
        if (enciphered())
            Decipher(unit, entry.key + static_cast<std::uint32_t>(sector));
        // Zero and all ones stand for a checksum that was never made.
        if (sector < table.checksums.size()) {
            const std::uint32_t expected = table.checksums[sector];
            // The sum starts from 0, not from the 1 that is usual with zlib, and must be taken
            // before decoding.
            if (expected != 0 && expected != 0xFFFFFFFF &&
                adler32(0, unit.data(), static_cast<uInt>(unit.size())) != expected)
                return fmt::format("sector {} does not match its checksum", sector);
        }
        // The unit lies elsewhere only when it went through `stored` and has yet to be unpacked.
        if (unit.data() != own.data()) {
            if (const std::string_view damage = decoder.decode(unit, own, packing); !damage.empty())
                return fmt::format("sector {} {}", sector, damage);
        }
        filled += own.size();
        // The room is a number of whole sectors or the whole file, so sectors fill it exactly;
        // only the last piece can be shorter.
        if (filled == room.size() || sector + 1 == sectors) {
            take(room.first(filled));
            filled = 0;
        }
    }
    return {};
}

/// The table holds the start of each sector within the entry and the end of the last; with sector
/// checksums, then the end of their block, which follows the last sector.
std::string EntryReader::readSectorTable(std::size_t sectors, SectorTable& table)
{
    const bool checksummed = (entry.flags & MPQ_FILE_SECTOR_CRC) != 0;
    std::size_t words = sectors + (checksummed ? 2 : 1);
    // The entry has no space for the extra word, so the table is tried without it: 3 sectors ask
    // for 20 bytes, then for 16.
    if (words * 4 > entry.storedSize && checksummed)
        --words;
    // Tested before the buffer is made, so a damaged size cannot ask for more memory than the
    // entry stores.
    if (words * 4 > entry.storedSize)
        return "has a sector table longer than its entry";
    Bytes bytes(words * 4);
    if (!readAt(0, bytes))
        return std::string(PastTheArchive);
    // The table's key is the one before the first sector's.
    if (enciphered())
        Decipher(bytes, entry.key - 1);
    table.offsets.resize(words);
    std::memcpy(table.offsets.data(), bytes.data(), bytes.size());

    // The first sector follows the table. Some writers leave out the checksums' end though they
    // set the flag; such a file keeps no checksums.
    if (table.offsets[0] == (sectors + 1) * 4)
        table.offsets.resize(sectors + 1);
    else if (table.offsets[0] != words * 4 || words == sectors + 1)
        return "has a damaged sector table";
    for (std::size_t index = 0; index + 1 < table.offsets.size(); ++index) {
        if (table.offsets[index] > table.offsets[index + 1])
            return "has a sector table out of order";
    }
    // As the offsets ascend, the last one bounds them all.
    if (table.offsets.back() > entry.storedSize)
        return "has a sector table that leaves its entry";
    return table.offsets.size() == sectors + 2 ? readChecksums(sectors, table) : std::string();
}

std::string EntryReader::readChecksums(std::size_t sectors, SectorTable& table)
{
    const std::uint32_t start = table.offsets[sectors];
    const std::uint32_t length = table.offsets[sectors + 1] - start;
    // Leaves the table with the sectors' own bounds, as `readPackedSectors` expects it.
    table.offsets.pop_back();
    // An empty block leaves `checksums` empty, and the sectors go unchecked.
    if (length == 0)
        return {};
    Bytes block(length);
    if (!readAt(start, block))
        return std::string(PastTheArchive);
    table.checksums.resize(sectors);
    const std::span<std::uint8_t> content(reinterpret_cast<std::uint8_t*>(table.checksums.data()),
                                          sectors * 4);
    // The block is decoded as compressed even in an imploded file, and is not deciphered in an
    // enciphered one.
    if (const std::string_view damage = decoder.decode(block, content, Packing::Compressed);
        !damage.empty())
        return fmt::format("its sector checksums {}", damage);
    return {};
}

} // namespace

std::string ReadEntry(int descriptor, const Entry& entry, std::uint32_t sectorSize,
                      const Pieces& take)
{
    return EntryReader(descriptor, entry, sectorSize, take).read();
}

FileContent Whole(std::size_t size, const std::function<std::string(const Pieces&)>& reading)
{
    FileContent content;
    content.bytes.reserve(size);
    content.damage = reading([&](ByteView piece) {
        content.bytes.insert(content.bytes.end(), piece.begin(), piece.end());
    });
    // Part of a file must not pass for the whole.
    if (!content.damage.empty())
        content.bytes = Bytes();
    return content;
}

} // namespace lumbrix::reader
