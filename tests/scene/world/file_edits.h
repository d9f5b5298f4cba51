#pragma once

// Ways to damage a chunked file at a chosen place.

#include "platform/byte_reader.h"
#include "support/layout.h"

#include <optional>
#include <string>

namespace lumbrix::test {

/// Where the data of the first chunk with that identifier begins.
inline std::size_t DataOf(const Bytes& file, std::string_view id)
{
    const std::size_t found = AsText(file).find(std::string(id.rbegin(), id.rend()));
    if (found == std::string_view::npos)
        throw std::logic_error("No such chunk: " + std::string(id));
    return found + 8;
}

/// The offsets from a chunk's data at which its identifier and its size stand.
inline constexpr int IdField = -8;
inline constexpr int SizeField = -4;

/// The file with `value` at `offset` from the data of the first chunk with that identifier.
template <FileRecord T>
Bytes Edited(Bytes file, std::string_view id, std::ptrdiff_t offset, T value)
{
    std::memcpy(&file.at(DataOf(file, id) + offset), &value, sizeof value);
    return file;
}

/// Chunks laid out by hand: each one is its identifier stored backwards, its 32-bit size and its
/// data. Fields are put into the data where the format places them.
class ChunkRun : public Layout {
public:
    /// Appends a chunk and gives where its data begins. `statedSize` stands in the file in place
    /// of the size of `data`.
    std::size_t add(std::string_view id, const Layout& data,
                    std::optional<std::uint32_t> statedSize = std::nullopt)
    {
        const std::size_t start = size();
        put(start, std::string(id.rbegin(), id.rend()));
        put(start + 4, statedSize.value_or(static_cast<std::uint32_t>(data.size())));
        put(start + 8, AsText(data.bytes()));
        return start + 8;
    }
};

/// Hands `read` the file cut at every length from `first` on, and then with each word from there
/// on made as large as can be. Each copy has its exact size, so the sanitizer sees every overrun.
template <class Read>
void ForEachDamage(const Bytes& file, std::size_t first, const Read& read)
{
    for (std::size_t place = first; place < file.size(); ++place)
        read(Bytes(file.begin(), file.begin() + place));
    for (std::size_t place = first; place + 4 <= file.size(); place += 4) {
        Bytes damaged = file;
        std::fill_n(damaged.begin() + place, 4, 0xFF);
        read(damaged);
    }
}

} // namespace lumbrix::test
