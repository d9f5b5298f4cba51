#include "data/archive_header.h"

#include <StormLib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <vector>

namespace lumbrix {
namespace {

/// Sectors of 512 << shift bytes. StormLib divides by that size in 32 bits, so a shift of 23 or
/// more makes it zero; every file read also allocates a sector, and archives use 4 or 16 KiB.
constexpr unsigned LargestSectorShift = 15;

/// StormLib takes room for every entry that the header counts, and goes through them all, whatever
/// the tables store. This allows four times the most entries that it writes itself.
constexpr std::uint64_t MostEntries = 4 * HASH_TABLE_SIZE_MAX;

/// By format version; those of version 3 may also stop where version 2 does.
constexpr std::array<DWORD, 4> HeaderSizes{MPQ_HEADER_SIZE_V1, MPQ_HEADER_SIZE_V2,
                                           MPQ_HEADER_SIZE_V3, MPQ_HEADER_SIZE_V4};

constexpr std::uint64_t Combined(std::uint16_t high, std::uint32_t low)
{
    return std::uint64_t{high} << 32 | low;
}

bool Within(std::uint64_t position, std::uint64_t size, std::uint64_t fileSize)
{
    return position <= fileSize && size <= fileSize - position;
}

bool HasKnownSize(const TMPQHeader& header)
{
    if (header.wFormatVersion > MPQ_FORMAT_VERSION_4)
        return false;
    return header.dwHeaderSize == HeaderSizes[header.wFormatVersion] ||
           (header.wFormatVersion == MPQ_FORMAT_VERSION_3 &&
            header.dwHeaderSize == MPQ_HEADER_SIZE_V2);
}

bool HasSoundSectors(const TMPQHeader& header)
{
    // Version 1 is read by the low byte of the field alone.
    const unsigned shift = header.wFormatVersion == MPQ_FORMAT_VERSION_1
                               ? header.wSectorSize & 0xFFu
                               : header.wSectorSize;
    return shift >= 1 && shift <= LargestSectorShift;
}

std::uint64_t HashTablePosition(const TMPQHeader& header)
{
    return Combined(header.wHashTablePosHi, header.dwHashTablePos);
}

std::uint64_t BlockTablePosition(const TMPQHeader& header)
{
    return Combined(header.wBlockTablePosHi, header.dwBlockTablePos);
}

/// A table as StormLib reads it: `stored` bytes from its position, into a buffer of `room` bytes
/// (the entries' size), or into one of its own for an extended table, which begins with a header.
struct Table {
    std::uint64_t position;
    std::uint64_t stored;
    std::uint64_t room;
};

constexpr std::uint64_t NoLimit = ~std::uint64_t{0};

std::uint64_t HashRoom(const TMPQHeader& header)
{
    return std::uint64_t{header.dwHashTableSize} * sizeof(TMPQHash);
}

std::uint64_t BlockRoom(const TMPQHeader& header)
{
    return std::uint64_t{header.dwBlockTableSize} * sizeof(TMPQBlock);
}

std::uint64_t HighBlockRoom(const TMPQHeader& header)
{
    return std::uint64_t{header.dwBlockTableSize} * sizeof(USHORT);
}

/// Versions 1 and 2 keep their tables unpacked, but for a hash table that version 2 takes to reach
/// the block table after it.
std::vector<Table> OlderTables(const TMPQHeader& header)
{
    const std::uint64_t hash = HashTablePosition(header), block = BlockTablePosition(header);
    const bool hashReachesBlocks = header.wFormatVersion == MPQ_FORMAT_VERSION_2 && block >= hash;
    std::vector<Table> tables{
        {hash, hashReachesBlocks ? block - hash : HashRoom(header), HashRoom(header)},
        {block, BlockRoom(header), BlockRoom(header)}};
    if (header.HiBlockTablePos64 != 0)
        tables.push_back({header.HiBlockTablePos64, HighBlockRoom(header), HighBlockRoom(header)});
    return tables;
}

/// Version 3 gives no sizes: StormLib takes each table to reach the next one that is there, and
/// the last to reach the archive's end. They are walked here from the last.
std::optional<std::vector<Table>> Version3Tables(const TMPQHeader& header)
{
    const std::array<Table, 5> fromTheLast{{{header.HiBlockTablePos64, 0, HighBlockRoom(header)},
                                            {BlockTablePosition(header), 0, BlockRoom(header)},
                                            {HashTablePosition(header), 0, HashRoom(header)},
                                            {header.BetTablePos64, 0, NoLimit},
                                            {header.HetTablePos64, 0, NoLimit}}};
    std::uint64_t end = header.dwHeaderSize < MPQ_HEADER_SIZE_V3
                            ? std::uint64_t{header.dwArchiveSize}
                            : std::uint64_t{header.ArchiveSize64};
    std::vector<Table> tables;
    for (const Table& table : fromTheLast) {
        if (table.position == 0)
            continue;
        if (table.position > end)
            return std::nullopt;
        tables.push_back({table.position, end - table.position, table.room});
        end = table.position;
    }
    return tables;
}

std::vector<Table> Version4Tables(const TMPQHeader& header)
{
    return {{header.HetTablePos64, header.HetTableSize64, NoLimit},
            {header.BetTablePos64, header.BetTableSize64, NoLimit},
            {HashTablePosition(header), header.HashTableSize64, HashRoom(header)},
            {BlockTablePosition(header), header.BlockTableSize64, BlockRoom(header)},
            {header.HiBlockTablePos64, header.HiBlockTableSize64, HighBlockRoom(header)}};
}

std::optional<std::vector<Table>> TablesOf(const TMPQHeader& header)
{
    switch (header.wFormatVersion) {
    case MPQ_FORMAT_VERSION_3:
        return Version3Tables(header);
    case MPQ_FORMAT_VERSION_4:
        return Version4Tables(header);
    default:
        return OlderTables(header);
    }
}

/// StormLib reads what a table stores into the room of its entries, unchecked, and an extended
/// table's header from whatever it stores.
bool TableFits(const Table& table, std::uint64_t fileSize)
{
    const bool isExtended = table.room == NoLimit;
    const bool holdsItsHeader = table.stored == 0 || table.stored >= sizeof(TMPQExtHeader);
    return Within(table.position, table.stored, fileSize) && table.stored <= table.room &&
           (!isExtended || holdsItsHeader);
}

bool TablesFit(const TMPQHeader& header, std::uint64_t fileSize)
{
    // StormLib divides by the chunk size that the checksums cover, where it is not 0. Older
    // headers end before it, so it reads as 0 there.
    const DWORD chunk = header.dwRawChunkSize;
    const std::uint64_t archiveSize =
        header.wFormatVersion == MPQ_FORMAT_VERSION_4 ? std::uint64_t{header.ArchiveSize64} : 0;
    const std::optional<std::vector<Table>> tables = TablesOf(header);
    return tables && (chunk & (chunk - 1)) == 0 && archiveSize <= fileSize &&
           header.dwHashTableSize <= MostEntries && header.dwBlockTableSize <= MostEntries &&
           std::ranges::all_of(*tables,
                               [&](const Table& table) { return TableFits(table, fileSize); });
}

HeaderKind Judge(const TMPQHeader& header, std::uint64_t fileSize)
{
    if (header.dwID != ID_MPQ || !HasKnownSize(header) || header.dwHeaderSize > fileSize ||
        !HasSoundSectors(header) || !TablesFit(header, fileSize))
        return HeaderKind::Damaged;
    return HeaderKind::Sound;
}

/// The header as StormLib takes it: what lies beyond its stated size is none of it.
std::optional<TMPQHeader> ReadHeader(int file)
{
    TMPQHeader header{};
    const ssize_t count = pread(file, &header, MPQ_HEADER_SIZE_V4, 0);
    if (count < static_cast<ssize_t>(MPQ_HEADER_SIZE_V1))
        return std::nullopt;
    const std::size_t stated = std::min<std::size_t>(header.dwHeaderSize, count);
    std::fill(reinterpret_cast<char*>(&header) + stated,
              reinterpret_cast<char*>(&header) + sizeof(header), 0);
    return header;
}

} // namespace

HeaderVerdict InspectArchiveHeader(const fs::path& path)
{
    // A FIFO or a device would keep the read waiting, so neither is opened as if it were a file.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return {HeaderKind::Unreadable, errno};
    if (!S_ISREG(status.st_mode))
        return {HeaderKind::Unreadable, S_ISDIR(status.st_mode) ? EISDIR : EINVAL};

    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return {HeaderKind::Unreadable, errno};
    // It may have been replaced since.
    const bool isRegular = fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    const std::optional<TMPQHeader> header = isRegular ? ReadHeader(file) : std::nullopt;
    close(file);
    if (!isRegular)
        return {HeaderKind::Unreadable, EINVAL};
    if (!header)
        return {HeaderKind::Damaged};
    return {Judge(*header, static_cast<std::uint64_t>(status.st_size))};
}

} // namespace lumbrix
