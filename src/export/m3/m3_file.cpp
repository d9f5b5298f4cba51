/*
 * Builds the container from front to back. The constructor writes empty header and model records
 * to hold their place, blocks are appended and entered in the index, and `commit` patches both
 * records and appends the index. References hold a place in the index, not a file offset.
 */
#include "export/m3/m3_file.h"

#include <fmt/core.h>

namespace lumbrix {
namespace {

constexpr std::uint8_t Padding = 0xAA;
constexpr std::size_t BlockAlignment = 16;

struct M3Header {
    static constexpr M3Tag Tag{"MD34", 11};

    std::array<char, 4> tag{};
    std::uint32_t indexOffset = 0, indexCount = 0;
    M3Reference model{1, 1};
    M3Unused<8> padding{Padding, Padding, Padding, Padding, Padding, Padding, Padding, Padding};
};
static_assert(sizeof(M3Header) == 32);

} // namespace

M3File::M3File(const fs::path& path) : out(path)
{
    // `commit` fills these in.
    writeOne(M3Header());
    writeOne(model);
}

M3Reference M3File::WriteM3String(std::string text)
{
    // The terminator counts: a name of five letters has a count of 6.
    text += '\0';
    return WriteM3Block({"CHAR"}, text.size(), AsBytes(text));
}

M3Reference M3File::WriteM3Block(M3Tag tag, std::size_t count, ByteView bytes)
{
    if (count == 0)
        return {};

    const M3Reference reference{static_cast<std::uint32_t>(count),
                                static_cast<std::uint32_t>(index.size())};
    // The entry takes `out.size()` as the block's offset, so it must be made before the bytes are
    // added.
    index.push_back({{tag.name[3], tag.name[2], tag.name[1], tag.name[0]},
                     out.size(),
                     reference.count,
                     tag.version});
    out.pending.writeArray(bytes);
    out.pending.align(BlockAlignment, Padding);
    out.flushIfFull();
    return reference;
}

void M3File::commit()
{
    // Must come before the index is written, since `out.size()` is where the index will begin.
    out.patch(0, M3Header{index[0].tag, out.size(), static_cast<std::uint32_t>(index.size())});
    out.patch(sizeof(M3Header), model);
    out.pending.writeArray(index);
    out.commit();
}

std::string M3Names::unique(const std::string& name)
{
    const int earlier = uses[name]++;
    return earlier == 0 ? name : fmt::format("{} {:02}", name, earlier);
}

} // namespace lumbrix
