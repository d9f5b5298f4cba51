#pragma once

#include "platform/bytes.h"

#include <cstring>
#include <stdexcept>

namespace lumbrix {

/// Bytes from outside are not what their format demands. Each loader catches it in one place.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The one way to read bytes from outside. Whatever would leave the buffer throws `FormatError`
/// before anything is allocated. The buffer is not owned.
class ByteReader {
public:
    explicit ByteReader(ByteView buffer) : bytes(buffer) {}

    std::size_t size() const { return bytes.size(); }

    // Reading at an offset.

    template <FileRecord T = std::uint8_t>
    bool holds(std::size_t offset, std::size_t count) const
    {
        // An empty array may stand anywhere. Dividing keeps a huge count from overflowing.
        return count == 0 || (offset <= size() && count <= (size() - offset) / sizeof(T));
    }

    ByteView bytesAt(std::size_t offset, std::size_t count) const
    {
        return recordBytes<std::uint8_t>(offset, count);
    }

    template <FileRecord T>
    T at(std::size_t offset) const
    {
        T value;
        std::memcpy(static_cast<void*>(&value), recordBytes<T>(offset, 1).data(), sizeof(T));
        return value;
    }

    template <FileRecord T>
    std::vector<T> arrayAt(std::size_t offset, std::size_t count) const
    {
        const ByteView source = recordBytes<T>(offset, count);
        std::vector<T> values(count);
        if (count > 0)
            std::memcpy(static_cast<void*>(values.data()), source.data(), source.size());
        return values;
    }

    /// The text up to the next zero byte, or to the end of the buffer.
    std::string_view stringAt(std::size_t offset) const;

    // Reading in sequence.

    std::size_t position() const { return cursor; }
    std::size_t remaining() const { return size() - cursor; }
    bool atEnd() const { return cursor == size(); }
    void skip(std::size_t count) { readBytes(count); }

    ByteView readBytes(std::size_t count)
    {
        const ByteView view = bytesAt(cursor, count);
        cursor += count;
        return view;
    }

    template <FileRecord T>
    T read()
    {
        const T value = at<T>(cursor);
        cursor += sizeof(T);
        return value;
    }

    template <FileRecord T>
    std::vector<T> readArray(std::size_t count)
    {
        std::vector<T> values = arrayAt<T>(cursor, count);
        cursor += count * sizeof(T);
        return values;
    }

private:
    template <FileRecord T>
    ByteView recordBytes(std::size_t offset, std::size_t count) const
    {
        if (!holds<T>(offset, count))
            throwOutside(offset, count, sizeof(T));
        return count == 0 ? ByteView() : bytes.subspan(offset, count * sizeof(T));
    }

    [[noreturn]] void throwOutside(std::size_t offset, std::size_t count,
                                   std::size_t recordSize) const;

    ByteView bytes;
    std::size_t cursor = 0;
};

} // namespace lumbrix
