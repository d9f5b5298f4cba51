/*
 * Loads a client table into memory and reads single columns from it. `open` fetches the bytes from
 * the archives and hands them to `load`, where `parse` checks the header and takes out records and
 * strings, and `reindex` then lets a derived class rebuild what it keeps. The getters of `Record`
 * all go through `getUInt`, which checks the bounds for them.
 */
#include "data/dbcfile.h"

#include "data/content_version.h"
#include "data/dbc_format.h"
#include "data/mpq.h"
#include "data/settings.h"
#include "platform/byte_reader.h"
#include "platform/log.h"
#include "platform/text.h"

namespace lumbrix {
namespace {

std::size_t RecordsOffset(const ByteReader& reader, const dbc::Header& header)
{
    if (header.magic == dbc::DbcMagic)
        return sizeof(header);
    if (header.magic != dbc::Db2Magic)
        throw FormatError("not a client table");
    // With the short header, byte 48 is column 4 of the first record, as (48 - 32) / 4 = 4.
    // `holds` is asked first because a file may end before that byte.
    const bool isShort = reader.holds<std::uint32_t>(dbc::Db2HeaderSize, 1) &&
                         reader.at<std::uint32_t>(dbc::Db2HeaderSize) == dbc::Db2ShortHeaderMark;
    return isShort ? dbc::Db2ShortHeaderSize : dbc::Db2HeaderSize;
}

} // namespace

std::uint32_t DBCFile::Record::getUInt(TableColumn field) const
{
    // `parse` has made sure that a record is no wider than its columns.
    if (index >= file->recordCount ||
        static_cast<std::size_t>(field) >= file->recordSize / dbc::ColumnSize)
        throw Exception(
            fmt::format("{} has no column {} in record {}", file->filename(), field, index));
    // In records of 40 bytes, column 3 of record 2 starts at 2 * 40 + 3 * 4 = 92.
    return ByteReader(file->records)
        .at<std::uint32_t>(index * file->recordSize + field * dbc::ColumnSize);
}

std::string_view DBCFile::Record::getString(TableColumn field) const
{
    const std::uint32_t offset = getUInt(field);
    if (file->strings.empty())
        return {};
    // An offset beyond the block falls back on the string at the block's start.
    return ByteReader(file->strings).stringAt(offset < file->strings.size() ? offset : 0);
}

std::uint8_t DBCFile::Record::getByte(int offset) const
{
    constexpr int size = dbc::ColumnSize;
    // Offset 13 is byte 1 of column 3, as 13 / 4 = 3 and 13 % 4 = 1.
    return std::bit_cast<std::array<std::uint8_t, size>>(getUInt(offset / size)).at(offset % size);
}

std::string DBCFile::filename() const
{
    const bool isDb2 = EndsWithNoCase(tableName, "item") && TOCVersion >= LatestContent;
    return fmt::format("DBFilesClient\\{}.{}", tableName, isDb2 ? "db2" : "dbc");
}

bool DBCFile::open()
{
    close();
    const MPQFile file(filename());
    return !file.isEof() && load(file.bytes());
}

bool DBCFile::load(ByteView file)
{
    try {
        parse(file);
        reindex();
        return true;
    } catch (const FormatError&) {
        Log("Critical Error: An error occured while trying to read the DBCFile {}.", filename());
        // `parse` sets the counts before it reads the records, so a throw in between would
        // otherwise leave a count without its data.
        close();
        return false;
    }
}

void DBCFile::parse(ByteView file)
{
    ByteReader reader(file);
    const auto header = reader.at<dbc::Header>(0);
    // A `lastColumn()` of 9 demands records of at least 40 bytes. A table without records is
    // exempt from this minimum, as there is nothing to read.
    if (header.recordSize > header.fieldCount * dbc::ColumnSize ||
        (header.recordSize < (lastColumn() + 1) * dbc::ColumnSize && header.recordCount > 0))
        throw FormatError("the records do not fit their columns");

    recordSize = header.recordSize;
    recordCount = header.recordCount;
    reader.skip(RecordsOffset(reader, header));
    records = reader.readArray<std::uint8_t>(recordCount * recordSize);
    strings = reader.readArray<std::uint8_t>(header.stringSize);
}

void DBCFile::close()
{
    recordCount = 0;
    records = Bytes();
    strings = Bytes();
    // Run on no records, this drops what was derived from the old ones.
    reindex();
}

DBCFile::Record DBCFile::required(std::optional<Record> record)
{
    if (!record)
        throw NotFound();
    return *record;
}

} // namespace lumbrix
