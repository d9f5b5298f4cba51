#include "data/archive_flags.h"
#include "data/archive_reader/file_reading.h"
#include "platform/scope_exit.h"
#include "sample/archive_writer.h"
#include "support/disk.h"

#include <StormLib.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <optional>
#include <span>

namespace lumbrix::test {
namespace {

using testing::HasSubstr;

constexpr std::size_t Bound = std::size_t{64} << 20;
constexpr std::uint32_t Checksums = MPQ_ATTRIBUTE_CRC32 | MPQ_ATTRIBUTE_MD5;

/// Text, runs of zeros and bytes that do not compress, as models and textures have.
Bytes Mixed(std::size_t size)
{
    Bytes bytes(size);
    std::uint32_t noise = 12345;
    for (std::size_t index = 0; index < size; ++index) {
        noise = noise * 1103515245 + 12345;
        const std::size_t part = index / 700 % 3;
        bytes[index] = part == 0   ? static_cast<std::uint8_t>("a model, its bones, "[index % 20])
                       : part == 1 ? 0
                                   : static_cast<std::uint8_t>(noise >> 24);
    }
    return bytes;
}

/// An archive opened as the reader opens it.
class OpenArchive {
public:
    explicit OpenArchive(const fs::path& path)
        : descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        EXPECT_TRUE(SFileOpenArchive(path.c_str(), 0, ArchiveOpenFlags, &mpq)) << path;
        files.emplace(mpq, descriptor);
    }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;
    ~OpenArchive()
    {
        SFileCloseArchive(mpq);
        ::close(descriptor);
    }

    reader::FileContent read(const std::string& name, std::size_t bound = Bound)
    {
        HANDLE file = withFile(name);
        const ScopeExit close([&] { SFileCloseFile(file); });
        return files->read(file, bound);
    }

    /// What StormLib alone reads.
    Bytes stormRead(const std::string& name)
    {
        HANDLE file = withFile(name);
        const ScopeExit close([&] { SFileCloseFile(file); });
        Bytes content(SFileGetFileSize(file, nullptr));
        DWORD read = 0;
        EXPECT_TRUE(content.empty() ||
                    SFileReadFile(file, content.data(), static_cast<DWORD>(content.size()), &read,
                                  nullptr));
        return content;
    }

    /// The entry's place in the archive, and its first words.
    std::pair<std::size_t, std::uint32_t> placeOf(const std::string& name)
    {
        HANDLE file = withFile(name);
        ULONGLONG position = 0;
        DWORD storedSize = 0;
        SFileGetFileInfo(file, SFileInfoByteOffset, &position, sizeof(position), nullptr);
        SFileGetFileInfo(file, SFileInfoCompressedSize, &storedSize, sizeof(storedSize), nullptr);
        SFileCloseFile(file);
        return {static_cast<std::size_t>(position), storedSize};
    }

private:
    HANDLE withFile(const std::string& name)
    {
        HANDLE file = nullptr;
        EXPECT_TRUE(SFileOpenFileEx(mpq, name.c_str(), SFILE_OPEN_FROM_MPQ, &file)) << name;
        return file;
    }

    HANDLE mpq = nullptr;
    int descriptor;
    std::optional<reader::ArchiveFiles> files;
};

struct Kind {
    const char* name;
    sample::FileOptions options;
};

/// Each way of storing a file that StormLib writes and reads back. (It reads neither LZMA nor
/// Huffman alone back.)
const Kind Kinds[] = {
    {"zlib", {}},
    {"stored", {.compression = 0}},
    {"bzip2", {.compression = MPQ_COMPRESSION_BZIP2}},
    {"PKWARE", {.compression = MPQ_COMPRESSION_PKWARE}},
    {"sparse", {.compression = MPQ_COMPRESSION_SPARSE}},
    {"sparse and zlib", {.compression = MPQ_COMPRESSION_SPARSE | MPQ_COMPRESSION_ZLIB}},
    {"sparse and bzip2", {.compression = MPQ_COMPRESSION_SPARSE | MPQ_COMPRESSION_BZIP2}},
    {"imploded", {.imploded = true}},
    {"enciphered", {.enciphered = true}},
    {"enciphered with its place", {.enciphered = true, .fixKey = true}},
    {"stored enciphered", {.compression = 0, .enciphered = true}},
    {"with sector checksums", {.sectorChecksums = true}},
    {"enciphered with sector checksums",
     {.compression = MPQ_COMPRESSION_BZIP2, .enciphered = true, .sectorChecksums = true}},
    {"in one unit", {.singleUnit = true}},
    {"stored in one unit", {.compression = 0, .singleUnit = true}},
    {"imploded in one unit", {.imploded = true, .singleUnit = true}},
    {"enciphered in one unit", {.singleUnit = true, .enciphered = true, .fixKey = true}},
};

/// ADPCM loses detail, so that a file no longer matches the checksums of what was written.
const Kind LossyKinds[] = {
    {"ADPCM and Huffman", {.compression = MPQ_COMPRESSION_ADPCM_MONO | MPQ_COMPRESSION_HUFFMANN}},
    {"stereo ADPCM and Huffman",
     {.compression = MPQ_COMPRESSION_ADPCM_STEREO | MPQ_COMPRESSION_HUFFMANN}},
};

/// Several sectors and a part of one; one sector exactly; nothing at all.
sample::Files FilesOfEachKind(std::span<const Kind> kinds, sample::ArchiveOptions& options)
{
    sample::Files files;
    for (const Kind& kind : kinds) {
        for (const auto& [name, content] : std::map<std::string, Bytes>{
                 {"Several.m2", Mixed(10000)}, {"One.blp", Mixed(4096)}, {"Empty.skin", {}}}) {
            const std::string path = fmt::format("{}\\{}", kind.name, name);
            files[path] = content;
            options.files[path] = kind.options;
        }
    }
    return files;
}

TEST(ArchiveFiles, ReadEachKindOfFileAsStormLibReadsIt)
{
    ScratchFolder folder;
    for (const sample::ArchiveHeader header :
         {sample::ArchiveHeader::Version1, sample::ArchiveHeader::Version2,
          sample::ArchiveHeader::Version4}) {
        for (const bool lossy : {false, true}) {
            sample::ArchiveOptions options{.header = header, .attributes = lossy ? 0 : Checksums};
            const sample::Files files =
                lossy ? FilesOfEachKind(LossyKinds, options) : FilesOfEachKind(Kinds, options);
            const fs::path path = folder / "kinds.MPQ";
            sample::WriteArchive(path, files, options);

            OpenArchive archive(path);
            for (const auto& [name, content] : files) {
                SCOPED_TRACE(fmt::format("{} of version {}", name, static_cast<int>(header) + 1));
                const reader::FileContent read = archive.read(name);
                EXPECT_EQ(read.damage, "");
                EXPECT_EQ(read.bytes, archive.stormRead(name));
                if (!lossy) {
                    EXPECT_EQ(read.bytes, content);
                }
            }
        }
    }
}

} // namespace
} // namespace lumbrix::test
