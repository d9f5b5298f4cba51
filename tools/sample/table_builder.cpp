/*
 * Encodes rows as a DBC or DB2 file: a header, records of equal width, then the block of texts.
 * `Encode` turns a row into 32-bit words and adds its texts to a block shared by all rows, keeping
 * their offsets in the record. The header needs the final width and text size, so it is written
 * after all rows are encoded.
 */
#include "sample/table_builder.h"

#include "data/dbc_format.h"
#include "data/locales.h"
#include "data/settings.h"
#include "data/tables/table.h"
#include "platform/byte_writer.h"
#include "platform/scope_exit.h"

namespace lumbrix::sample {
namespace {

using Record = std::vector<std::uint32_t>;

/// The latest content ships each language in a table of its own.
int LanguagesPerTable()
{
    return ByVersion(1, LanguageCount);
}

std::size_t ColumnsReadOf(const DBCFile& table)
{
    // Held in a variable so that the override still stands when `lastColumn` is asked.
    const auto lastLanguage = Override(localeColumnOffset, LanguagesPerTable() - 1);
    return table.lastColumn() + 1;
}

Record Encode(const Row& row, ByteWriter& strings)
{
    Record record;
    const auto put = [&](std::size_t column, int count, std::uint32_t value) {
        // Grows the record but never cuts it, so cells may come in any order. Columns skipped on
        // the way are 0.
        record.resize(std::max(record.size(), column + count));
        std::fill_n(&record[column], count, value);
    };
    const auto putText = [&](TableColumn column, int count, std::string_view text) {
        // The offset must be taken before the text is written, as the size is then where the text
        // will start. A text for every language is stored once, and its columns share the offset.
        put(column, count, strings.size());
        strings.writeZeroTerminated(text);
    };

    for (const auto& [column, value] : row) {
        if (const auto* text = std::get_if<std::string>(&value))
            putText(column, 1, *text);
        else if (const auto* localised = std::get_if<EveryLanguage>(&value))
            putText(column, LanguagesPerTable(), localised->text);
        else
            put(column, 1, std::get<std::uint32_t>(value));
    }
    return record;
}

} // namespace

Bytes BuildTable(const DBCFile& table, const std::vector<Row>& rows)
{
    ByteWriter strings;
    // Puts the empty text at offset 0, which is what columns without a cell hold.
    strings.writeZeroTerminated("");
    std::vector<Record> records;
    std::size_t width = ColumnsReadOf(table);
    for (const Row& row : rows)
        width = std::max(width, records.emplace_back(Encode(row, strings)).size());
    for (Record& record : records)
        record.resize(width);

    const bool isDb2 = table.filename().ends_with(".db2");
    if (isDb2 && !records.empty() && records.front().front() == dbc::Db2ShortHeaderMark)
        throw std::invalid_argument("this first id would make the DB2 header read as a short one");

    ByteWriter file;
    file.write(dbc::Header{.magic = isDb2 ? dbc::Db2Magic : dbc::DbcMagic,
                           .recordCount = static_cast<std::uint32_t>(records.size()),
                           .fieldCount = static_cast<std::uint32_t>(width),
                           .recordSize = static_cast<std::uint32_t>(width * dbc::ColumnSize),
                           .stringSize = static_cast<std::uint32_t>(strings.size())});
    if (isDb2)
        file.fill(dbc::Db2HeaderSize - file.size());
    for (const Record& record : records)
        file.writeArray(record);
    file.writeArray(strings.bytes());
    return file.take();
}

} // namespace lumbrix::sample
