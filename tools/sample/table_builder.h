#pragma once

#include "data/dbcfile.h"

#include <variant>

namespace lumbrix::sample {

/// The text of a localised column, the same in all languages.
struct EveryLanguage {
    std::string text;
};

struct Cell {
    template <class Number>
    requires std::is_integral_v<Number> || std::is_enum_v<Number> Cell(TableColumn at,
                                                                       Number number)
        : column(at), value(static_cast<std::uint32_t>(number))
    {
    }
    Cell(TableColumn at, float number) : Cell(at, std::bit_cast<std::uint32_t>(number)) {}
    Cell(TableColumn at, std::string_view text) : column(at), value(std::string(text)) {}
    Cell(TableColumn at, EveryLanguage text) : column(at), value(std::move(text)) {}

    TableColumn column;
    std::variant<std::uint32_t, std::string, EveryLanguage> value;
};

/// A column that the row does not name holds 0, or the empty text.
using Row = std::vector<Cell>;

/// The file of `table` in the current content version, wide enough for all its columns.
Bytes BuildTable(const DBCFile& table, const std::vector<Row>& rows);

} // namespace lumbrix::sample
