/*
 * Writes an update archive whose files are patches. `CopyPatch` and `DifferencePatch` make a
 * patch's data through `PatchOf`, and `PatchEntry` puts the info before it and packs it in
 * sectors. `WriteUpdate` stores these bytes unchanged, and once the archive exists it edits the
 * block entries so that they are marked as patches.
 */
#include "sample/patch_writer.h"

#include "data/archive_reader/file_checksums.h"
#include "platform/output_file.h"

#include <StormLib.h>

#include <algorithm>
#include <cstring>

namespace lumbrix::sample {
namespace {

void Append(Bytes& bytes, std::uint32_t word)
{
    const auto* first = reinterpret_cast<const std::uint8_t*>(&word);
    bytes.insert(bytes.end(), first, first + sizeof(word));
}

void Append(Bytes& bytes, ByteView more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

void AppendTag(Bytes& bytes, std::string_view tag)
{
    Append(bytes, AsBytes(tag));
}

constexpr std::size_t SectorSize = 4096;

/// The header of a patch, followed by `body`, which is not packed.
Bytes PatchOf(ByteView before, ByteView after, std::string_view kind, ByteView body)
{
    // The `PTCH` tag with three sizes, the `MD5_` tag with its length, two MD5s, and the `XFRM`
    // tag with its length and kind: 68 bytes. The lengths written below for the last two blocks
    // count their own tag and length as well.
    constexpr std::uint32_t HeaderSize = 16 + 8 + 2 * 16 + 12;
    Bytes patch;
    AppendTag(patch, "PTCH");
    Append(patch, static_cast<std::uint32_t>(HeaderSize + body.size()));
    Append(patch, static_cast<std::uint32_t>(before.size()));
    Append(patch, static_cast<std::uint32_t>(after.size()));
    AppendTag(patch, "MD5_");
    Append(patch, 8 + 2 * 16);
    Append(patch, reader::Md5Of(before));
    Append(patch, reader::Md5Of(after));
    AppendTag(patch, "XFRM");
    Append(patch, static_cast<std::uint32_t>(12 + body.size()));
    AppendTag(patch, kind);
    Append(patch, body);
    return patch;
}

void AppendLong(Bytes& bytes, std::uint64_t number)
{
    Append(bytes, static_cast<std::uint32_t>(number));
    Append(bytes, static_cast<std::uint32_t>(number >> 32));
}

} // namespace

Bytes PatchInfo(ByteView data)
{
    Bytes bytes;
    // The info's length counts itself: three words and an MD5 of 16 bytes.
    Append(bytes, 28);
    Append(bytes, 0x80000000);
    Append(bytes, static_cast<std::uint32_t>(data.size()));
    Append(bytes, reader::Md5Of(data));
    return bytes;
}

Bytes PatchEntry(ByteView data)
{
    Bytes bytes = PatchInfo(data);
    // Rounds up: 10000 bytes make 3 sectors. The table has one offset more than there are sectors,
    // so here it takes 16 bytes and the first sector starts at 16, counted from the table and not
    // from the info.
    const std::size_t sectors = (data.size() + SectorSize - 1) / SectorSize;
    Bytes table;
    Bytes packed;
    Append(table, static_cast<std::uint32_t>((sectors + 1) * 4));
    for (std::size_t start = 0; start < data.size(); start += SectorSize) {
        Bytes sector(data.begin() + static_cast<std::ptrdiff_t>(start),
                     data.begin() +
                         static_cast<std::ptrdiff_t>(std::min(data.size(), start + SectorSize)));
        Bytes compressed(sector.size() + 64);
        // Goes in as the room in the buffer and comes back as the bytes used, which is why the
        // buffer is cut to it after the call.
        int length = static_cast<int>(compressed.size());
        SCompCompress(compressed.data(), &length, sector.data(), static_cast<int>(sector.size()),
                      MPQ_COMPRESSION_ZLIB, 0, 0);
        compressed.resize(static_cast<std::size_t>(length));
        Append(packed, compressed);
        // Taken after the sector is added, so this is where it ends and the next one starts. The
        // last offset marks the end of the data.
        Append(table, static_cast<std::uint32_t>((sectors + 1) * 4 + packed.size()));
    }
    Append(bytes, table);
    Append(bytes, packed);
    return bytes;
}

Bytes CopyPatch(ByteView file)
{
    return PatchOf(file, file, "COPY", {});
}

/// A BSDIFF40 body: its sizes, one control triple (bytes added to the file before, bytes taken
/// whole, a move in the file before), the added bytes and the whole ones.
Bytes DifferencePatch(ByteView before, ByteView after)
{
    // With 10 bytes before and 14 after, 10 are stored as differences and 4 whole. If the file
    // shrinks, no whole bytes follow and the rest of the old file goes unused.
    const std::size_t common = std::min(before.size(), after.size());
    Bytes body;
    AppendTag(body, "BSDIFF40");
    // The size of the control triple, three words of 4 bytes.
    AppendLong(body, 12);
    AppendLong(body, common);
    AppendLong(body, after.size());
    Append(body, static_cast<std::uint32_t>(common));
    Append(body, static_cast<std::uint32_t>(after.size() - common));
    Append(body, std::uint32_t{0});
    for (std::size_t index = 0; index < common; ++index)
        body.push_back(static_cast<std::uint8_t>(after[index] - before[index]));
    Append(body, after.subspan(common));
    return PatchOf(before, after, "BSD0", body);
}

void MakePatchEntry(BlockEntry& entry, std::uint32_t sizeAfter)
{
    entry.flags |= MPQ_FILE_PATCH_FILE | MPQ_FILE_COMPRESS;
    entry.size = sizeAfter;
}

/// StormLib writes a patch's entry as a plain file, which is then made a patch.
void WriteUpdate(const fs::path& path, const std::map<std::string, Patch>& patches)
{
    Files files;
    ArchiveOptions options;
    for (const auto& [name, patch] : patches) {
        files[name] = PatchEntry(patch.data);
        // The sectors are already packed, and their offsets hold just for the bytes as they are,
        // so the archive must not compress them again.
        options.files[name] = {.compression = 0};
    }
    WriteArchive(path, files, options);

    ArchiveEdit update(path);
    for (const auto& [name, patch] : patches)
        MakePatchEntry(update.block(name), patch.sizeAfter);
    update.save();
}

} // namespace lumbrix::sample
