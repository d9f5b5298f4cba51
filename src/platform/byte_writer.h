#pragma once

#include "platform/bytes.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <iterator>

namespace lumbrix {

/// Builds a binary file in memory. Numbers are little-endian unless the call says otherwise.
class ByteWriter {
public:
    std::size_t size() const { return buffer.size(); }
    ByteView bytes() const { return buffer; }
    Bytes take() { return std::move(buffer); }
    /// Keeps the memory for what is written next.
    void clear() { buffer.clear(); }

    template <FileRecord T>
    void write(const T& value)
    {
        append(&value, sizeof(T));
    }

    template <FileRecord T>
    void writeBigEndian(T number)
    {
        write(number);
        std::reverse(buffer.end() - sizeof(T), buffer.end());
    }

    /// The elements of a vector, array or span, without their count.
    template <class Array>
    void writeArray(const Array& values)
    {
        static_assert(FileRecord<std::remove_cvref_t<decltype(*std::data(values))>>);
        append(std::data(values), std::size(values) * sizeof(*std::data(values)));
    }

    void writeText(std::string_view text) { writeArray(text); }

    void writeZeroTerminated(std::string_view text)
    {
        writeText(text);
        fill(1);
    }

    /// A field of exactly `width` bytes; the text is cut so that a zero byte always ends it.
    void writeFixedText(std::string_view text, std::size_t width)
    {
        text = text.substr(0, width - 1);
        writeText(text);
        fill(width - text.size());
    }

    void fill(std::size_t count, std::uint8_t value = 0) { buffer.resize(size() + count, value); }

    /// Pads up to the next multiple of `boundary`.
    void align(std::size_t boundary, std::uint8_t value = 0)
    {
        fill((boundary - size() % boundary) % boundary, value);
    }

    /// Replaces what was written at `offset`, such as a size that was not known yet.
    template <FileRecord T>
    void patch(std::size_t offset, const T& value)
    {
        assert(offset + sizeof(T) <= size());
        std::memcpy(buffer.data() + offset, &value, sizeof(T));
    }

private:
    void append(const void* data, std::size_t count);

    Bytes buffer;
};

} // namespace lumbrix
