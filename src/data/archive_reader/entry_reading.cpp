#include "data/archive_reader/entry_reading.h"

#include "data/archive_reader/decipher.h"
#include "data/archive_reader/unit_decoding.h"

#include <StormLib.h>
#include <fmt/core.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <optional>
#include <vector>

namespace lumbrix::reader {
namespace {

constexpr std::uint32_t PackedFlags = MPQ_FILE_COMPRESS | MPQ_FILE_IMPLODE;

/// Where a sectored file's sectors lie in its entry, and their checksums when it keeps them.
struct SectorTable {
    std::vector<std::uint32_t> offsets;
    std::vector<std::uint32_t> checksums;
};

class EntryReader {
public:
    EntryReader(int descriptor, const Entry& entry, std::uint32_t sectorSize)
        : descriptor(descriptor), entry(entry), sectorSize(sectorSize),
          packing((entry.flags & MPQ_FILE_IMPLODE) != 0 ? Packing::Imploded : Packing::Compressed)
    {
    }

    std::string read(std::span<std::uint8_t> content);

private:
    bool readAt(std::uint64_t offset, std::span<std::uint8_t> bytes) const;
    std::string readSingleUnit(std::span<std::uint8_t> content);
    std::string readPlainSectors(std::span<std::uint8_t> content) const;
    std::string readPackedSectors(std::span<std::uint8_t> content);
    std::string readSectorTable(std::size_t sectors, SectorTable& table);
    std::string readChecksums(std::size_t sectors, SectorTable& table);

    bool enciphered() const { return (entry.flags & MPQ_FILE_ENCRYPTED) != 0; }

    int descriptor;
    const Entry& entry;
    std::uint32_t sectorSize;
    Packing packing;
    UnitDecoder decoder;
    Bytes stored;
};

constexpr std::string_view PastTheArchive = "lies past the end of the archive";

/// Reads bytes of the entry from `offset` within it; false when they are not all there.
bool EntryReader::readAt(std::uint64_t offset, std::span<std::uint8_t> bytes) const
{
    if (offset > entry.storedSize || bytes.size() > entry.storedSize - offset)
        return false;
    std::uint64_t at = entry.position + offset;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t count =
            pread(descriptor, bytes.data() + done, bytes.size() - done, static_cast<off_t>(at));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<std::size_t>(count);
        at += static_cast<std::uint64_t>(count);
    }
    return true;
}

std::string EntryReader::read(std::span<std::uint8_t> content)
{
    if ((entry.flags & MPQ_FILE_EXISTS) == 0)
        return "has no entry";
    if ((entry.flags & MPQ_FILE_PATCH_FILE) != 0)
        return "is a patch with nothing to patch";
    if ((entry.flags & PackedFlags) == PackedFlags)
        return "is both compressed and imploded";
    if (content.empty())
        return {};
    if ((entry.flags & MPQ_FILE_SINGLE_UNIT) != 0)
        return readSingleUnit(content);
    if (sectorSize == 0)
        return "lies in an archive without sectors";
    if ((entry.flags & PackedFlags) == 0)
        return readPlainSectors(content);
    return readPackedSectors(content);
}

std::string EntryReader::readSingleUnit(std::span<std::uint8_t> content)
{
    // StormLib reads such a unit into a buffer of the file's size.
    if (entry.storedSize > content.size())
        return "is stored in one unit longer than its content";
    if (entry.storedSize < content.size() && (entry.flags & PackedFlags) == 0)
        return "is stored in one unit shorter than its content";
    const bool packed = entry.storedSize < content.size();
    std::span<std::uint8_t> unit = content;
    if (packed) {
        stored.resize(entry.storedSize);
        unit = stored;
    }
    if (!readAt(0, unit))
        return std::string(PastTheArchive);
    if (enciphered())
        Decipher(unit, entry.key);
    if (!packed)
        return {};
    const std::string_view damage = decoder.decode(unit, content, packing);
    return damage.empty() ? std::string() : fmt::format("its one unit {}", damage);
}

std::string EntryReader::readPlainSectors(std::span<std::uint8_t> content) const
{
    if (entry.storedSize < content.size())
        return "is stored shorter than its content";
    if (!readAt(0, content))
        return std::string(PastTheArchive);
    if (enciphered()) {
        std::uint32_t key = entry.key;
        for (std::size_t start = 0; start < content.size(); start += sectorSize)
            Decipher(
                content.subspan(start, std::min<std::size_t>(sectorSize, content.size() - start)),
                key++);
    }
    return {};
}

std::string EntryReader::readPackedSectors(std::span<std::uint8_t> content)
{
    const std::size_t sectors = (content.size() + sectorSize - 1) / sectorSize;
    SectorTable table;
    if (std::string damage = readSectorTable(sectors, table); !damage.empty())
        return damage;
    for (std::size_t sector = 0; sector < sectors; ++sector) {
        const std::size_t start = sector * sectorSize;
        const std::span<std::uint8_t> own =
            content.subspan(start, std::min<std::size_t>(sectorSize, content.size() - start));
        const std::uint32_t length = table.offsets[sector + 1] - table.offsets[sector];
        if (length > own.size())
            return fmt::format("sector {} is stored longer than its content", sector);
        // A sector stored whole is read where it belongs.
        std::span<std::uint8_t> unit = own;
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
            if (expected != 0 && expected != 0xFFFFFFFF &&
                adler32(0, unit.data(), static_cast<uInt>(unit.size())) != expected)
                return fmt::format("sector {} does not match its checksum", sector);
        }
        if (unit.data() == own.data())
            continue;
        if (const std::string_view damage = decoder.decode(unit, own, packing); !damage.empty())
            return fmt::format("sector {} {}", sector, damage);
    }
    return {};
}

/// The table holds the start of each sector within the entry and the end of the last; with sector
/// checksums, then the end of their block, which follows the last sector.
std::string EntryReader::readSectorTable(std::size_t sectors, SectorTable& table)
{
    const bool checksummed = (entry.flags & MPQ_FILE_SECTOR_CRC) != 0;
    std::size_t words = sectors + (checksummed ? 2 : 1);
    if (words * 4 > entry.storedSize && checksummed)
        --words;
    if (words * 4 > entry.storedSize)
        return "has a sector table longer than its entry";
    Bytes bytes(words * 4);
    if (!readAt(0, bytes))
        return std::string(PastTheArchive);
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
    if (table.offsets.back() > entry.storedSize)
        return "has a sector table that leaves its entry";
    return table.offsets.size() == sectors + 2 ? readChecksums(sectors, table) : std::string();
}

std::string EntryReader::readChecksums(std::size_t sectors, SectorTable& table)
{
    const std::uint32_t start = table.offsets[sectors];
    const std::uint32_t length = table.offsets[sectors + 1] - start;
    table.offsets.pop_back();
    if (length == 0)
        return {};
    Bytes block(length);
    if (!readAt(start, block))
        return std::string(PastTheArchive);
    table.checksums.resize(sectors);
    const std::span<std::uint8_t> content(reinterpret_cast<std::uint8_t*>(table.checksums.data()),
                                          sectors * 4);
    if (const std::string_view damage = decoder.decode(block, content, Packing::Compressed);
        !damage.empty())
        return fmt::format("its sector checksums {}", damage);
    return {};
}

} // namespace

std::string ReadEntry(int descriptor, const Entry& entry, std::uint32_t sectorSize,
                      std::span<std::uint8_t> content)
{
    if (content.size() != entry.size)
        return "is of another size than its entry";
    return EntryReader(descriptor, entry, sectorSize).read(content);
}

} // namespace lumbrix::reader
