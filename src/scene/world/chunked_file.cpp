#include "scene/world/chunked_file.h"

namespace lumbrix {
namespace {

/// Far above any name in an archive. Without a limit, many records that point at one endless name
/// would each copy it.
constexpr std::size_t LongestName = 1024;

} // namespace

std::string ChunkHeader::id() const
{
    std::string text(std::rbegin(reversedId), std::rend(reversedId));
    std::ranges::replace_if(
        text, [](char c) { return c < ' ' || c > '~'; }, '?');
    return text;
}

std::optional<FileChunk> ChunkAt(ByteView file, std::size_t offset)
{
    const ByteReader reader(file);
    if (!reader.holds<ChunkHeader>(offset, 1))
        return std::nullopt;
    const auto header = reader.at<ChunkHeader>(offset);
    const std::size_t start = offset + sizeof header;
    return FileChunk{header.id(), header.size, start, BytesFrom(file, start, header.size)};
}

ByteView BytesFrom(ByteView bytes, std::size_t offset, std::size_t most)
{
    if (offset >= bytes.size())
        return {};
    return bytes.subspan(offset, std::min(most, bytes.size() - offset));
}

std::string NameAt(ByteView names, std::size_t offset)
{
    const ByteView rest = BytesFrom(names, offset, LongestName);
    return rest.empty() ? std::string() : std::string(ByteReader(rest).stringAt(0));
}

} // namespace lumbrix
