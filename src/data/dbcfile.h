#pragma once

#include "platform/bytes.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace lumbrix {

/// The number of a table's four-byte column, counted from 0.
using TableColumn = int;

/// One of the game's client tables: records of equal size, then a block of strings. A table that
/// is not open has no records.
class DBCFile {
public:
    struct Exception : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    struct NotFound : Exception {
        NotFound() : Exception("Key was not found") {}
    };

    /// Valid, like the strings it hands out, while its table stays open. A column beyond the
    /// record throws `Exception`.
    class Record {
    public:
        std::uint32_t getUInt(TableColumn field) const;
        std::int32_t getInt(TableColumn field) const { return static_cast<int>(getUInt(field)); }
        float getFloat(TableColumn field) const { return std::bit_cast<float>(getUInt(field)); }
        std::string_view getString(TableColumn field) const;

        /// For the few tables that pack several values into one column.
        std::uint8_t getByte(int offset) const;

        bool operator==(const Record&) const = default;

    private:
        friend class DBCFile;
        Record(const DBCFile& table, std::size_t number) : file(&table), index(number) {}

        const DBCFile* file;
        std::size_t index;
    };

    class Iterator {
    public:
        explicit Iterator(Record first) : record(first) {}

        Record operator*() const { return record; }
        const Record* operator->() const { return &record; }
        Iterator& operator++()
        {
            ++record.index;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        Record record;
    };

    /// `name` is the table's alone, such as "ItemSet".
    explicit DBCFile(std::string_view name) : tableName(name) {}
    DBCFile(const DBCFile&) = delete;
    DBCFile& operator=(const DBCFile&) = delete;
    virtual ~DBCFile() = default;

    /// The archive name of the table in the current content version.
    std::string filename() const;

    /// The last column that the program reads. A file with narrower records counts as damaged, so
    /// reading a named column of an open table never throws.
    virtual TableColumn lastColumn() const { return 0; }

    /// False when the file is missing, or damaged, which is logged.
    bool open();
    /// Like `open`, from the bytes of a file.
    bool load(ByteView file);
    void close();

    std::size_t size() const { return recordCount; }
    Record getRecord(std::size_t index) const { return {*this, index}; }
    Iterator begin() const { return Iterator(getRecord(0)); }
    Iterator end() const { return Iterator(getRecord(size())); }

    /// The first record that `matches` accepts.
    template <class Predicate>
    std::optional<Record> find(Predicate matches) const
    {
        for (const Record record : *this) {
            if (matches(record))
                return record;
        }
        return std::nullopt;
    }

    template <class Predicate>
    int count(Predicate matches) const
    {
        int number = 0;
        for (const Record record : *this)
            number += matches(record) ? 1 : 0;
        return number;
    }

protected:
    /// Turns a `find...` into a `get...`: no record throws `NotFound`.
    static Record required(std::optional<Record> record);

    /// The records have changed; whatever was derived from them is out of date.
    virtual void reindex() {}

private:
    void parse(ByteView file);

    std::string tableName;
    std::size_t recordSize = 0;
    std::size_t recordCount = 0;
    Bytes records;
    Bytes strings;
};

} // namespace lumbrix
