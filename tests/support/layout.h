#pragma once

// Files written field by field at the byte offsets that their formats give, without the program's
// own records, so that a reader or writer whose layout drifts from the format fails its tests.

#include "platform/bytes.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace lumbrix::test {

/// A little-endian file that grows to hold whatever is put into it; the gaps stay zero.
class Layout {
public:
    explicit Layout(std::size_t size = 0) : file(size) {}

    template <class T>
    requires std::is_arithmetic_v<T> Layout& put(std::size_t offset, T value)
    {
        std::memcpy(room(offset, sizeof value), &value, sizeof value);
        return *this;
    }

    /// The characters without a terminator, as magic numbers and fixed names are stored.
    Layout& put(std::size_t offset, std::string_view text)
    {
        std::memcpy(room(offset, text.size()), text.data(), text.size());
        return *this;
    }

    std::size_t size() const { return file.size(); }
    const Bytes& bytes() const { return file; }

private:
    std::uint8_t* room(std::size_t offset, std::size_t size)
    {
        if (file.size() < offset + size)
            file.resize(offset + size);
        return file.data() + offset;
    }

    Bytes file;
};

/// The value of type T at `offset` of a file that the program wrote.
template <class T>
requires std::is_arithmetic_v<T> T ValueAt(ByteView file, std::size_t offset)
{
    T value{};
    if (offset + sizeof value > file.size())
        throw std::out_of_range("The file ends before offset " + std::to_string(offset));
    std::memcpy(&value, file.data() + offset, sizeof value);
    return value;
}

} // namespace lumbrix::test
