/*
 * Lays down the bytes of the container: the signature, the nested records and the footer. A
 * record's head is first written with zeros for what is not known yet, and patched later at the
 * place that beginRecord returns. `out` is the file's pending buffer, so what is written to it
 * moves `file.size()` on.
 */
#include "platform/fbx/record_writer.h"

namespace lumbrix::fbx {
namespace {

using namespace std::literals;

constexpr std::string_view Magic = "Kaydara FBX Binary  \0\x1a\0"sv;

// Strict readers derive the footer's id from the file's id and time, so the three go together.
constexpr std::string_view FileId =
    "\x28\xb3\x2a\xeb\xb6\x24\xcc\xc2\xbf\xc8\xb0\x2a\xa9\x2b\xfc\xf1";
constexpr std::string_view CreationTime = "1970-01-01 10:00:00:000";
constexpr std::string_view FooterId =
    "\xfa\xbc\xab\x09\xd0\xc8\xd4\x66\xb1\x76\xfb\x83\x1c\xf7\x26\x7e";

constexpr std::string_view FooterMagic =
    "\xf8\x5a\x8c\x6a\xde\xf5\xd9\x7e\xec\xe9\x0c\xe3\x75\x8f\x29\x0b";
constexpr std::size_t FooterAlignment = 16;
constexpr std::size_t FooterReserved = 120;

constexpr std::uint32_t Uncompressed = 0;

} // namespace

RecordWriter::RecordWriter(const fs::path& path) : file(path)
{
    out.writeText(Magic);
    out.write(FileVersion);
}

void RecordWriter::writeFileId()
{
    leaf("FileId", AsBytes(FileId));
    leaf("CreationTime", CreationTime);
}

void RecordWriter::commit()
{
    endList();
    out.writeText(FooterId);
    // Four zero bytes, then padding of at least one.
    out.fill(sizeof(std::uint32_t));
    // With 1000 bytes so far this adds 8; with 1008 it adds a full 16, never none.
    out.fill(FooterAlignment - file.size() % FooterAlignment);
    out.write(FileVersion);
    out.fill(FooterReserved);
    out.writeText(FooterMagic);
    file.commit();
}

std::size_t RecordWriter::beginRecord(std::string_view name, std::uint32_t valueCount)
{
    const std::size_t start = file.size();
    out.write(Head{.valueCount = valueCount});
    // The length has one byte, so a name may be at most 255 bytes long.
    out.write(static_cast<std::uint8_t>(name.size()));
    out.writeText(name);
    return start;
}

void RecordWriter::end(std::size_t start)
{
    file.patch(start, file.size());
}

void RecordWriter::endList()
{
    // A list ends with an empty record: twelve zero bytes of head and a zero name length.
    beginRecord("", 0);
}

void RecordWriter::putBytes(char tag, ByteView bytes)
{
    putTagged(tag, static_cast<std::uint32_t>(bytes.size()));
    out.writeArray(bytes);
}

void RecordWriter::putArray(char tag, ByteView bytes, std::size_t numberSize)
{
    // Counts numbers, not the elements of the list: two points of three doubles are 48 bytes, so
    // 48 / 8 = 6.
    putTagged(tag, static_cast<std::uint32_t>(bytes.size() / numberSize));
    out.write(Uncompressed);
    out.write(static_cast<std::uint32_t>(bytes.size()));
    out.writeArray(bytes);
}

} // namespace lumbrix::fbx
