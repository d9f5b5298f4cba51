/*
 * Lets text and raw bytes stand in for each other, as borrowed views or as an owned copy, and
 * stops the build on a big-endian machine.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lumbrix {

static_assert(std::endian::native == std::endian::little,
              "records are copied to and from little-endian files as they lie in memory");

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

/// A number, or a struct that is laid out as in a file.
template <class T>
concept FileRecord = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>;

inline ByteView AsBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Copies nothing, so the result is valid only while the storage behind `bytes` lives and stays in
// place.
inline std::string_view AsText(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline Bytes ToBytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

} // namespace lumbrix
