#pragma once

// The container of binary FBX: nested records, each with a name and a row of typed values.

#include "platform/scope_exit.h"
#include "platform/streamed_file.h"

#include <string>

namespace lumbrix::fbx {

inline constexpr std::int32_t FileVersion = 7400;

/// Numbers of one type in a row.
template <class Number>
struct Array {
    ByteView bytes;
};

/// Also of a list whose elements are several `Number`s each.
template <class Number, class List>
Array<Number> ArrayOf(const List& list)
{
    return {{reinterpret_cast<const std::uint8_t*>(list.data()), list.size() * sizeof(list[0])}};
}

/// Every failure throws `FileError`.
class RecordWriter {
public:
    explicit RecordWriter(const fs::path& path);

    /// A record that holds values and no records.
    template <class... Values>
    void leaf(std::string_view name, const Values&... values)
    {
        end(begin(name, values...));
    }

    /// A record that holds all that is written while the result lives.
    template <class... Values>
    [[nodiscard]] auto open(std::string_view name, const Values&... values)
    {
        return ScopeExit([this, start = begin(name, values...)] {
            endList();
            end(start);
        });
    }

    /// The records by which readers check the footer; they follow the header record.
    void writeFileId();

    void commit();

private:
    template <class... Values>
    std::size_t begin(std::string_view name, const Values&... values)
    {
        file.flushIfFull();
        const std::size_t start = beginRecord(name, sizeof...(values));
        const std::size_t firstValue = file.size();
        (put(values), ...);
        file.patch(start + offsetof(Head, valueBytes),
                   static_cast<std::uint32_t>(file.size() - firstValue));
        return start;
    }

    /// Followed by the length of the name in one byte, and the name.
    struct Head {
        std::uint32_t endOffset, valueCount, valueBytes;
    };

    std::size_t beginRecord(std::string_view name, std::uint32_t valueCount);
    void end(std::size_t start);
    void endList();

    template <class T>
    void putTagged(char tag, T value)
    {
        out.write(tag);
        out.write(value);
    }

    void put(bool value) { putTagged('C', value); }
    void put(std::int32_t value) { putTagged('I', value); }
    void put(std::int64_t value) { putTagged('L', value); }
    void put(double value) { putTagged('D', value); }
    void put(const char* text) { put(std::string_view(text)); }
    void put(std::string_view text) { putBytes('S', AsBytes(text)); }
    void put(ByteView raw) { putBytes('R', raw); }
    void put(Array<std::int32_t> array) { putArray('i', array.bytes, sizeof(std::int32_t)); }
    void put(Array<std::int64_t> array) { putArray('l', array.bytes, sizeof(std::int64_t)); }
    void put(Array<float> array) { putArray('f', array.bytes, sizeof(float)); }
    void put(Array<double> array) { putArray('d', array.bytes, sizeof(double)); }

    void putBytes(char tag, ByteView bytes);
    void putArray(char tag, ByteView bytes, std::size_t numberSize);

    StreamedFile file;
    ByteWriter& out = file.pending;
};

} // namespace lumbrix::fbx
