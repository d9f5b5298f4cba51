/*
 * Writes MPQ archives, some with bytes damaged on purpose, and checks what reader::ArchiveFiles
 * gives back: the same bytes as StormLib for sound files, and a worded refusal with no bytes for
 * damaged ones. A test builds content with Mixed, writes it with the sample writers, may change
 * the closed archive on disk through DamageEntry, and then opens it in OpenArchive or, with an
 * update attached, in PatchedArchive. Both classes own a StormLib handle and a descriptor for the
 * same path, and lend the two to the ArchiveFiles they read through. Damage has to be done before
 * opening, and the tables of cases pair each change with the exact text of its refusal.
 */
#include "data/archive_flags.h"
#include "data/archive_reader/entry_reading.h"
#include "data/archive_reader/file_reading.h"
#include "data/archive_reader/patch_header.h"
#include "platform/output_file.h"
#include "platform/scope_exit.h"
#include "sample/archive_edit.h"
#include "sample/archive_writer.h"
#include "sample/patch_writer.h"
#include "support/disk.h"
#include "support/games.h"

#include <StormLib.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace lumbrix::test {
namespace {

using testing::HasSubstr;

// 64 MiB, far above the files of a few thousand bytes that most tests write, so a refusal for size
// comes only where a test passes a smaller bound of its own.
constexpr std::size_t Bound = std::size_t{64} << 20;
constexpr std::uint32_t Checksums = MPQ_ATTRIBUTE_CRC32 | MPQ_ATTRIBUTE_MD5;

/// Text, runs of zeros and bytes that do not compress, as models and textures have.
Bytes Mixed(std::size_t size)
{
    // The bytes depend on nothing but the index, so two calls with one size give equal content,
    // and tests call Mixed(10000) again to get the expected bytes instead of keeping a copy.
    Bytes bytes(size);
    std::uint32_t noise = 12345;
    for (std::size_t index = 0; index < size; ++index) {
        // The generator steps on for text and zeros too, and wraps modulo 2^32, which is defined
        // for unsigned arithmetic. Its top byte is the one used, as the low bits of such a
        // generator repeat after short periods.
        noise = noise * 1103515245 + 12345;
        // The kind of content changes after 700 bytes: 0 to 699 are text, 700 to 1399 zeros, 1400
        // to 2099 noise, and 2100 starts text again. A sector of 4096 bytes therefore holds all
        // three.
        const std::size_t part = index / 700 % 3;
        bytes[index] = part == 0   ? static_cast<std::uint8_t>("a model, its bones, "[index % 20])
                       : part == 1 ? 0
                                   : static_cast<std::uint8_t>(noise >> 24);
    }
    return bytes;
}

/// A file read by the reader's reading, its pieces put together.
reader::FileContent ReadWhole(reader::ArchiveFiles& files, HANDLE file, std::size_t bound = Bound)
{
    // The size comes from StormLib, while the content arrives through `take`, piece by piece, from
    // the reader. The caller keeps ownership of `file`.
    return reader::Whole(SFileGetFileSize(file, nullptr),
                         [&](const reader::Pieces& take) { return files.read(file, bound, take); });
}

/// An archive opened as the reader opens it.
class OpenArchive {
public:
    // The path is opened twice, as a plain descriptor and through StormLib, since ArchiveFiles is
    // given both. `files` is optional because it can be built only once SFileOpenArchive has
    // filled in `mpq`.
    explicit OpenArchive(const fs::path& path)
        : descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        EXPECT_TRUE(SFileOpenArchive(path.c_str(), 0, ArchiveOpenFlags, &mpq)) << path;
        files.emplace(mpq, descriptor);
    }
    // A copy would close the same handle and descriptor a second time in its destructor.
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;
    // The body runs before the members are destroyed, so by the time `files` goes, the handle and
    // the descriptor that it was given are closed.
    ~OpenArchive()
    {
        SFileCloseArchive(mpq);
        ::close(descriptor);
    }

    reader::FileContent read(const std::string& name, std::size_t bound = Bound)
    {
        HANDLE file = withFile(name);
        // Closes the file when the function is left, after the returned content has been built
        // from it.
        const ScopeExit close([&] { SFileCloseFile(file); });
        return ReadWhole(*files, file, bound);
    }

    /// The sizes of the pieces that the file is handed on in, put together in `content`.
    std::vector<std::size_t> readPieces(const std::string& name, Bytes& content)
    {
        HANDLE file = withFile(name);
        const ScopeExit close([&] { SFileCloseFile(file); });
        std::vector<std::size_t> pieces;
        // The reader's answer is a text that is empty on success, so comparing it with "" also
        // prints the refusal when the check fails. Pieces are appended to `content`, which the
        // caller has to pass in empty.
        EXPECT_EQ(files->read(file, Bound,
                              [&](ByteView piece) {
                                  pieces.push_back(piece.size());
                                  content.insert(content.end(), piece.begin(), piece.end());
                              }),
                  "");
        return pieces;
    }

    /// What StormLib alone reads.
    Bytes stormRead(const std::string& name)
    {
        HANDLE file = withFile(name);
        const ScopeExit close([&] { SFileCloseFile(file); });
        Bytes content(SFileGetFileSize(file, nullptr));
        DWORD read = 0;
        // An empty file skips the call, as there is nothing to read and the data pointer of an
        // empty vector may be null.
        EXPECT_TRUE(content.empty() ||
                    SFileReadFile(file, content.data(), static_cast<DWORD>(content.size()), &read,
                                  nullptr));
        return content;
    }

private:
    HANDLE withFile(const std::string& name)
    {
        HANDLE file = nullptr;
        // The check is an EXPECT because gtest's ASSERT macros return without a value and so
        // cannot stand in a function that returns a handle. The caller must close what it gets.
        EXPECT_TRUE(SFileOpenFileEx(mpq, name.c_str(), SFILE_OPEN_FROM_MPQ, &file)) << name;
        return file;
    }

    HANDLE mpq = nullptr;
    int descriptor;
    std::optional<reader::ArchiveFiles> files;
};

// One way of storing: `name` becomes the folder of its files inside the archive, or the file's own
// name in the test of large files, and appears in the trace of a failure.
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
    // Besides returning the files, this fills `options.files` under the same paths. The writer
    // needs both, so the same `options` must go on to WriteArchive.
    sample::Files files;
    for (const Kind& kind : kinds) {
        // With sectors of 4096 bytes, 10000 bytes make two whole sectors and one of 1808, and 4096
        // fill one with nothing left over.
        for (const auto& [name, content] : std::map<std::string, Bytes>{
                 {"Several.m2", Mixed(10000)}, {"One.blp", Mixed(4096)}, {"Empty.skin", {}}}) {
            // For the first kind this gives "zlib\Several.m2", so that the same three file names
            // can be used again for another kind.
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
            // Lossy files go without checksums: those would be taken from the content as written,
            // which is no longer what comes out, and a correct reading would be refused.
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
                // Comparing with StormLib alone would miss a mistake that both readings share, so
                // content stored without loss is also held against what was written.
                if (!lossy) {
                    EXPECT_EQ(read.bytes, content);
                }
            }
        }
    }
}

// However large a file, the reader holds no more of it at a time than a piece, or one unit.
TEST(ArchiveFiles, HandOnALargeFileInPiecesOfWholeSectors)
{
    ScratchFolder folder;
    constexpr std::size_t Sector = 4096;
    // The 5000 bytes beyond two pieces exceed one sector, so a third piece is needed even where
    // PieceSize is itself a whole number of sectors.
    const Bytes large = Mixed(2 * reader::PieceSize + 5000);
    sample::ArchiveOptions options{.attributes = Checksums};
    sample::Files files;
    for (const Kind& kind : Kinds) {
        files[kind.name] = large;
        options.files[kind.name] = kind.options;
    }
    const fs::path path = folder / "large.MPQ";
    sample::WriteArchive(path, files, options);

    OpenArchive archive(path);
    for (const Kind& kind : Kinds) {
        SCOPED_TRACE(kind.name);
        Bytes content;
        // `content` starts empty in each round, because readPieces appends to it.
        const std::vector<std::size_t> pieces = archive.readPieces(kind.name, content);
        EXPECT_EQ(content, large);
        if (kind.options.singleUnit) {
            // The braces make a vector of one element whose value is the size, not a vector of
            // that many elements. One unit has no sectors to cut at, so it arrives as a single
            // piece.
            EXPECT_EQ(pieces, std::vector{large.size()});
            continue;
        }
        // An ASSERT, since the next lines index the vector and must not run on one that is too
        // short.
        ASSERT_EQ(pieces.size(), 3u);
        // The division drops a part of a sector: a PieceSize of 10000 would give 10000 / 4096 *
        // 4096 = 8192. The last piece needs no check of its own, as the content has been compared
        // whole.
        EXPECT_EQ(pieces[0], reader::PieceSize / Sector * Sector);
        EXPECT_EQ(pieces[1], pieces[0]);
    }
}

std::uint32_t& Word(Bytes& bytes, std::size_t offset)
{
    // The archive's bytes are a vector's, whose block is aligned for any word.
    EXPECT_EQ(offset % 4, 0u);
    // The reference lets callers read a word and also change it in place. Unlike at(), this does
    // not check the end, so four bytes must remain from `offset`, and the reference is void once
    // the vector grows.
    return *reinterpret_cast<std::uint32_t*>(bytes.data() + offset);
}

/// A file damaged in one way, where it lies in the archive's bytes.
struct Damage {
    // Goes into the trace, so that a failure tells which entry of the table it came from.
    const char* what;
    sample::ArchiveOptions options;
    Bytes content;
    // Called with the whole archive in memory, the offset at which the file's entry begins, and
    // the number of bytes the entry takes up there. It changes the bytes in place and must not
    // resize them.
    std::function<void(Bytes& archive, std::size_t entry, std::uint32_t storedSize)> damage;
    // The full text of the refusal, compared for equality and not as a part.
    const char* refusal;
};

// The options are filed under "File.m2", the name that the damage tests write. Under another name
// they would not reach that file.
sample::ArchiveOptions Storing(sample::FileOptions file, std::uint32_t attributes = 0)
{
    return {.attributes = attributes, .files = {{"File.m2", file}}};
}

Bytes ZerosThen(std::string_view text)
{
    // With the ten digits that the sparse case passes, this makes 4010 bytes, which stay within
    // one sector of 4096 and end in a run that has to be copied literally.
    Bytes bytes(4000);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

/// Each of these reads as a success through StormLib alone. The bzip2 one never ends there.
const Damage Damages[] = {
    {"a zlib sector with one byte changed",
     {},
     Mixed(10000),
     [](Bytes& archive, std::size_t entry, std::uint32_t) {
         // The entry begins with its sector table, whose first word is where sector 0 starts.
         // Three sectors need four words, their starts and the last end, so sector 0 lies at 16
         // and the byte changed at 36, within its compressed data.
         archive.at(entry + Word(archive, entry) + 20) ^= 0x55;
     },
     "sector 0 does not decompress"},
    {"a bzip2 sector cut short by 8 bytes", Storing({.compression = MPQ_COMPRESSION_BZIP2}),
     Mixed(3000),
     [](Bytes& archive, std::size_t entry, std::uint32_t) { Word(archive, entry + 4) -= 8; },
     "sector 0 does not decompress"},
    {"a sparse sector that ends in a copy of more than it holds",
     Storing({.compression = MPQ_COMPRESSION_SPARSE}), ZerosThen("0123456789"),
     [](Bytes& archive, std::size_t entry, std::uint32_t) {
         // The last run copies the ten bytes that follow it; now it claims sixteen.
         std::uint8_t& run = archive.at(entry + Word(archive, entry + 4) - 11);
         // The high bit marks a copy and the low seven bits hold its length less one: 0x89 is 9 +
         // 1 = 10 bytes, 0x8F is 15 + 1 = 16. The run byte stands 11 before the sector's end,
         // ahead of its ten bytes, and the check makes sure of that before it is changed.
         ASSERT_EQ(run, 0x89);
         run = 0x8F;
     },
     "sector 0 does not decompress"},
    {"a stored byte that disagrees with the CRC32 of (attributes)",
     Storing({.compression = 0}, MPQ_ATTRIBUTE_CRC32), Mixed(10000),
     [](Bytes& archive, std::size_t entry, std::uint32_t) { archive.at(entry + 5000) ^= 1; },
     "does not match its CRC32"},
    {"a stored byte that disagrees with the MD5 of (attributes)",
     Storing({.compression = 0}, MPQ_ATTRIBUTE_MD5), Mixed(10000),
     [](Bytes& archive, std::size_t entry, std::uint32_t) { archive.at(entry + 5000) ^= 1; },
     "does not match its MD5"},
    {"a sector checksum that disagrees", Storing({.sectorChecksums = true}), Mixed(3000),
     [](Bytes& archive, std::size_t entry, std::uint32_t) {
         // The checksums follow the last sector.
         archive.at(entry + Word(archive, entry + 4)) ^= 1;
     },
     "sector 0 does not match its checksum"},
    {"a sector table out of order",
     {},
     Mixed(10000),
     [](Bytes& archive, std::size_t entry, std::uint32_t) {
         // The second word is both the end of sector 0 and the start of sector 1, the third the
         // end of sector 1. Setting the second one above the third makes sector 1 end before it
         // starts.
         Word(archive, entry + 4) = Word(archive, entry + 8) + 1;
     },
     "has a sector table out of order"},
    {"a sector table that leaves its entry",
     {},
     Mixed(10000),
     [](Bytes& archive, std::size_t entry, std::uint32_t storedSize) {
         // The fourth word, at 12, is the end of the last of three sectors. It now lies one byte
         // past what the entry holds, while the words still rise in order.
         Word(archive, entry + 12) = storedSize + 1;
     },
     "has a sector table that leaves its entry"},
    {"an enciphered sector table that deciphers to nonsense", Storing({.enciphered = true}),
     Mixed(10000), [](Bytes& archive, std::size_t entry, std::uint32_t) { archive.at(entry) ^= 1; },
     "has a damaged sector table"},
};

/// Applies a damage to an archive on disk, given where the entry of `name` lies.
template <class Damage>
void DamageEntry(const fs::path& path, const std::string& name, const Damage& damage)
{
    // The whole archive is read, changed in memory and written back, so nothing may hold it open
    // meanwhile. The template parameter hides the struct of the same name here, and takes a lambda
    // as well as a std::function.
    const sample::StoredExtent entry = sample::StoredExtentOf(path, name);
    Bytes bytes = ReadFile(path).value();
    damage(bytes, entry.position, static_cast<std::uint32_t>(entry.size));
    WriteFile(path, bytes);
}

// The archive is written anew for each damage, so that no change of an earlier round is left in
// it.
TEST(ArchiveFiles, RefuseEachDamageThatStormLibTakesForSound)
{
    ScratchFolder folder;
    for (const Damage& damage : Damages) {
        SCOPED_TRACE(damage.what);
        const fs::path path = folder / "damaged.MPQ";
        sample::WriteArchive(path, {{"File.m2", damage.content}}, damage.options);
        DamageEntry(path, "File.m2", damage.damage);

        // The temporary OpenArchive lasts until the end of this statement, so the archive is
        // closed again before the next round writes to the same path.
        const reader::FileContent read = OpenArchive(path).read("File.m2");
        EXPECT_EQ(read.damage, damage.refusal);
        // No bytes may come with a refusal, not even where the damage shows only at the end: a
        // CRC32 or MD5 of the whole file can be judged only after its last byte.
        EXPECT_THAT(read.bytes, testing::IsEmpty());
    }
}

TEST(ArchiveFiles, RefuseAFileLargerThanTheBoundUnread)
{
    ScratchFolder folder;
    const fs::path path = folder / "large.MPQ";
    sample::WriteArchive(path, {{"File.m2", Mixed(10000)}});
    OpenArchive archive(path);
    // The bound is inclusive: 10000 bytes are refused at 9999 and read at 10000.
    EXPECT_EQ(archive.read("File.m2", 9999).damage,
              "claims 10000 bytes, more than the 9999 that a file may have");
    EXPECT_EQ(archive.read("File.m2", 10000).bytes, Mixed(10000));
}

TEST(ArchiveFiles, TakeADamagedAttributesForOneThatKeepsNothing)
{
    ScratchFolder folder;
    const fs::path path = folder / "attributes.MPQ";
    sample::WriteArchive(path, {{"File.m2", Mixed(10000)}},
                         {.attributes = MPQ_ATTRIBUTE_CRC32 | MPQ_ATTRIBUTE_MD5});
    // Half the stored size lands in the middle of the entry, away from the sector table at its
    // start.
    DamageEntry(path, ATTRIBUTES_NAME, [](Bytes& archive, std::size_t entry, std::uint32_t size) {
        archive.at(entry + size / 2) ^= 0x55;
    });

    OpenArchive damaged(path);
    // Only a part of the text is compared, which leaves open the sector that the refusal names.
    EXPECT_THAT(damaged.read(ATTRIBUTES_NAME).damage, HasSubstr("does not decompress"));
    // The file itself is untouched. With the checksums unreadable there is nothing to hold it
    // against, and it must be read as if none had been kept, not refused.
    EXPECT_EQ(damaged.read("File.m2").bytes, Mixed(10000));
}

/// An entry over `bytes`, which stand for a whole archive.
std::string ReadEntryOf(ByteView bytes, const reader::Entry& entry)
{
    // Calls ReadEntry on a plain descriptor, without StormLib, so that a test can describe entries
    // that StormLib might not open. The pieces are dropped, and only the refusal is returned.
    ScratchFolder folder;
    const int descriptor = ::open(folder.write("entry", bytes).c_str(), O_RDONLY | O_CLOEXEC);
    // Declared after `folder` and so run before it is destroyed: the file is closed by the time
    // its folder goes.
    const ScopeExit close([&] { ::close(descriptor); });
    return reader::ReadEntry(descriptor, entry, 4096, [](ByteView) {});
}

TEST(ArchiveFiles, ReadNothingOutsideAnEntry)
{
    constexpr std::uint32_t Compressed = MPQ_FILE_EXISTS | MPQ_FILE_COMPRESS;
    // A table of two words, 8 and 5008, followed by 5000 bytes of filling. It describes a single
    // sector of 5000 stored bytes, more than the 4096 that it may unpack to.
    Bytes sector(8 + 5000, 0xAB);
    Word(sector, 0) = 8;
    Word(sector, 4) = 5008;
    // The cases share the one buffer of 5008 bytes and differ in how the entry describes it. The
    // second starts at 100 and claims 8000 bytes, so it would end at 8100, past the buffer.
    const struct {
        const char* what;
        ByteView bytes;
        reader::Entry entry;
        const char* refusal;
    } cases[] = {
        {"one unit stored longer than its content",
         sector,
         {.storedSize = 5000, .size = 4096, .flags = Compressed | MPQ_FILE_SINGLE_UNIT},
         "is stored in one unit longer than its content"},
        {"an entry past the end of the archive",
         sector,
         {.position = 100, .storedSize = 8000, .size = 8000, .flags = MPQ_FILE_EXISTS},
         "lies past the end of the archive"},
        {"a sector stored longer than its content",
         sector,
         {.storedSize = 5008, .size = 4096, .flags = Compressed},
         "sector 0 is stored longer than its content"},
    };
    for (const auto& [what, bytes, entry, refusal] : cases)
        EXPECT_EQ(ReadEntryOf(bytes, entry), refusal) << what;
}

/// An archive with an update attached, as the reader opens them.
class PatchedArchive {
public:
    // The update is opened twice by StormLib: attached to the archive, so that names resolve
    // through it, and on its own, as the handle that the reader is given for it.
    PatchedArchive(const fs::path& path, const fs::path& update)
        : descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC)),
          updateDescriptor(::open(update.c_str(), O_RDONLY | O_CLOEXEC))
    {
        EXPECT_TRUE(SFileOpenArchive(path.c_str(), 0, ArchiveOpenFlags, &mpq));
        EXPECT_TRUE(SFileOpenPatchArchive(mpq, update.c_str(), "base", 0));
        EXPECT_TRUE(SFileOpenArchive(update.c_str(), 0, ArchiveOpenFlags, &updateMpq));
        // The prefix must be the one that was passed to SFileOpenPatchArchive. With "base", the
        // update's "base\File.m2" stands for the archive's "File.m2".
        files.emplace(mpq, descriptor,
                      std::vector<reader::Update>{{.path = update.string(),
                                                   .prefixes = {"base"},
                                                   .mpq = updateMpq,
                                                   .descriptor = updateDescriptor}});
    }
    PatchedArchive(const PatchedArchive&) = delete;
    PatchedArchive& operator=(const PatchedArchive&) = delete;
    ~PatchedArchive()
    {
        // The update's own handle is separate from the one attached to the archive, and so is
        // closed by itself.
        SFileCloseArchive(mpq);
        SFileCloseArchive(updateMpq);
        ::close(descriptor);
        ::close(updateDescriptor);
    }

    // `name` goes without the prefix, also for a file that only the update holds.
    reader::FileContent read(const std::string& name)
    {
        HANDLE file = nullptr;
        EXPECT_TRUE(SFileOpenFileEx(mpq, name.c_str(), SFILE_OPEN_FROM_MPQ, &file)) << name;
        const ScopeExit close([&] { SFileCloseFile(file); });
        return ReadWhole(*files, file);
    }

private:
    HANDLE mpq = nullptr;
    HANDLE updateMpq = nullptr;
    int descriptor;
    int updateDescriptor;
    std::optional<reader::ArchiveFiles> files;
};

/// A patched file, damaged in one way or none.
struct PatchCase {
    const char* what;
    // The patch's bytes together with the size that its entry claims for the patched file. A case
    // can make the two disagree.
    sample::Patch patch;
    /// Changes the bytes of the archive or of the update, where the file or the patch lies.
    std::function<void(Bytes& archive, std::size_t entry)> damageFile;
    // Null in either function means that that side stays as it was written.
    std::function<void(Bytes& update, std::size_t entry, std::uint32_t storedSize)> damagePatch;
    const char* refusal;
    /// What a sound patch makes.
    Bytes result = {};
};

const Bytes Before = Mixed(9000);
// Reversed, so that the bytes differ from those of `Before` and a difference has more to do than
// add to the end. Both constants must stay above PatchCases, which uses them, as globals of one
// file are initialised in the order of their definition.
const Bytes Grown = [] {
    Bytes bytes = Mixed(12000);
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}();

/// A patch that keeps `Before`, with a word of its header changed.
sample::Patch Changed(std::size_t offset, std::uint32_t word, std::uint32_t sizeAfter = 9000)
{
    // `sizeAfter` is what the update's entry claims, apart from the size within the patch's
    // header. With both at 5000 the two agree, and only the rule that a copy keeps the size is
    // broken.
    Bytes patch = sample::CopyPatch(Before);
    std::memcpy(patch.data() + offset, &word, sizeof(word));
    return {patch, sizeAfter};
}

// Where a patch's header keeps the size after it, and the first word of the MD5 after it.
constexpr std::size_t SizeAfter = 12;
// Changing a word here leaves the patch's data whole, so the patch is applied and fails only when
// its result is compared with the MD5 that it promises.
constexpr std::size_t Md5After = 40;

/// A difference from `Before` to `Grown` whose first control word holds another value: at 0 the
/// bytes that it adds to the file before, at 4 those that it takes as they are.
sample::Patch DifferenceChanged(std::size_t offset, std::uint32_t word)
{
    Bytes patch = sample::DifferencePatch(Before, Grown);
    // After the patch's header and the difference's own.
    constexpr std::size_t FirstControlWord = 68 + 32;
    // The first control word stands at 68 + 32 = 100, so an offset of 0 changes the word at 100
    // and an offset of 4 the one at 104. The entry still claims 12000 bytes, the size of `Grown`.
    std::memcpy(patch.data() + FirstControlWord + offset, &word, sizeof(word));
    return {patch, 12000};
}

// The refused cases give no result, so it stays empty, and the test then demands that no bytes are
// returned. Adding 9000 + 4096 = 13096 bytes goes past the 9000 of `Before`; a patch made from
// 8000 bytes meets a file of 9000.
const PatchCase PatchCases[] = {
    {"a sound copy", {sample::CopyPatch(Before), 9000}, nullptr, nullptr, "", Before},
    {"a sound difference that makes the file grow",
     {sample::DifferencePatch(Before, Grown), 12000},
     nullptr,
     nullptr,
     "",
     Grown},
    {"a patch that promises another file", Changed(Md5After, 1), nullptr, nullptr,
     "does not take its patches"},
    {"a difference that adds past its file", DifferenceChanged(0, 9000 + 4096), nullptr, nullptr,
     "has a difference that reaches past its file"},
    {"a difference that takes more than it holds", DifferenceChanged(4, 3000 + 4096), nullptr,
     nullptr, "has a difference that reaches past its file"},
    {"a difference that leaves its file short", DifferenceChanged(0, 1), nullptr, nullptr,
     "has a difference that leaves its file short"},
    {"a patch of another size than its entry claims",
     {sample::CopyPatch(Before), 5000},
     nullptr,
     nullptr,
     "claims another size than its patches make"},
    {"a patch for a file of another size",
     {sample::CopyPatch(Mixed(8000)), 8000},
     nullptr,
     nullptr,
     "has a patch for a file of another size"},
    {"a copying patch that claims to change the size", Changed(SizeAfter, 5000, 5000), nullptr,
     nullptr, "has a copying patch that changes the file's size"},
    {"a damaged file under a sound patch",
     {sample::CopyPatch(Before), 9000},
     [](Bytes& archive, std::size_t entry) {
         // The 9000 bytes of `Before` take three sectors and a table of 16 bytes, so this changes
         // the byte at 36, in sector 0 of the file beneath the patch.
         archive.at(entry + Word(archive, entry) + 20) ^= 0x55;
     },
     nullptr,
     "sector 0 does not decompress"},
    {"a patch info longer than its room",
     {sample::CopyPatch(Before), 9000},
     nullptr,
     [](Bytes& update, std::size_t entry, std::uint32_t storedSize) {
         // The first word of a patch's entry is the length of its info, which now claims one byte
         // more than the whole entry has.
         Word(update, entry) = storedSize + 1;
     },
     "has a patch whose info does not fit its entry"},
    {"a damaged sector of a patch",
     {sample::CopyPatch(Before), 9000},
     nullptr,
     [](Bytes& update, std::size_t entry, std::uint32_t) {
         // After the patch's info and its table of one sector.
         update.at(entry + 28 + 8 + 20) ^= 0x55;
     },
     "has a patch that sector 0 does not decompress"},
};

TEST(ArchiveFiles, ReadAPatchedFileOnlyAsItsPatchPromises)
{
    ScratchFolder folder;
    const fs::path base = folder / "common.MPQ";
    const fs::path update = folder / "korvessa-update-1.MPQ";
    for (const PatchCase& patch : PatchCases) {
        SCOPED_TRACE(patch.what);
        // Both archives are written anew for each case, since the damage below changes them on
        // disk.
        sample::WriteArchive(base, {{"File.m2", Before}});
        sample::WriteUpdate(update, {{"base\\File.m2", patch.patch}});
        // An empty std::function tests as false, and calling one would throw.
        if (patch.damageFile)
            DamageEntry(base, "File.m2", [&](Bytes& bytes, std::size_t entry, std::uint32_t) {
                // The wrapper drops the stored size, which damage to the file beneath has no use
                // for.
                patch.damageFile(bytes, entry);
            });
        if (patch.damagePatch)
            DamageEntry(update, "base\\File.m2", patch.damagePatch);

        // Opened only after both damages are on disk, and closed at the end of the statement.
        const reader::FileContent read = PatchedArchive(base, update).read("File.m2");
        EXPECT_EQ(read.damage, patch.refusal);
        EXPECT_EQ(read.bytes, patch.result);
    }
}

TEST(ArchiveFiles, RefuseAPatchWhoseInfoIsLongerThanItsFields)
{
    // The patch's data follow the info where its length says, but StormLib reads that length
    // into room for the info's fields.
    ScratchFolder folder;
    const fs::path base = folder / "common.MPQ";
    const fs::path update = folder / "korvessa-update-1.MPQ";
    sample::WriteArchive(base, {{"File.m2", Before}});
    Bytes entry = sample::PatchEntry(sample::CopyPatch(Before));
    // Four zero bytes go in right after the info's fields, and the length word is raised by the
    // same 4. The data still begin where the length says, so the length itself is the one thing
    // left to refuse.
    entry.insert(entry.begin() + reader::PatchInfoSize, 4, 0);
    Word(entry, 0) += 4;
    // Stored without compression, so that the bytes built above lie in the archive as they are.
    sample::WriteArchive(update, {{"base\\File.m2", entry}},
                         {.files = {{"base\\File.m2", {.compression = 0}}}});
    // WriteArchive has made a plain file of those bytes. Its block is now turned into that of a
    // patch which makes 9000 bytes, and save() must come before the update is opened.
    sample::ArchiveEdit patches(update);
    sample::MakePatchEntry(patches.block("base\\File.m2"), 9000);
    patches.save();

    EXPECT_EQ(PatchedArchive(base, update).read("File.m2").damage,
              "has a patch whose info is longer than its fields");
}

TEST(ArchiveFiles, ReadAFileThatAnUpdateHoldsWholeFromTheUpdate)
{
    ScratchFolder folder;
    const fs::path base = folder / "common.MPQ";
    const fs::path update = folder / "korvessa-update-1.MPQ";
    sample::WriteArchive(base, {{"File.m2", Before}});
    sample::WriteArchive(update, {{"base\\File.m2", Mixed(10000)}, {"base\\New.m2", Mixed(5000)}},
                         {.attributes = Checksums});
    // The update's 10000 bytes replace the 9000 of the archive and are not applied to them as a
    // patch. "New.m2" is in the update alone and must be found all the same.
    EXPECT_EQ(PatchedArchive(base, update).read("File.m2").bytes, Mixed(10000));
    EXPECT_EQ(PatchedArchive(base, update).read("New.m2").bytes, Mixed(5000));

    DamageEntry(update, "base\\New.m2", [](Bytes& bytes, std::size_t entry, std::uint32_t) {
        // 5000 bytes are two sectors with a table of 12 bytes, so the byte changed is at 32, in
        // sector 0.
        bytes.at(entry + Word(bytes, entry) + 20) ^= 0x55;
    });
    // The refusal speaks of the sector alone, without "has a patch that", since the update holds
    // the file whole.
    EXPECT_EQ(PatchedArchive(base, update).read("New.m2").damage, "sector 0 does not decompress");
}

/// Splits a list file at its line ends.
std::vector<std::string> NamesIn(ByteView list)
{
    std::vector<std::string> names;
    std::string_view text = AsText(list);
    while (!text.empty()) {
        // Without a further line end find_first_of gives npos, which min turns into the rest of
        // the text.
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        if (end > 0)
            names.emplace_back(text.substr(0, end));
        // Steps over the name and one line end. "a\r\nb" gives "a", then an empty piece between CR
        // and LF that is skipped, then "b". The min keeps the step within the text after a last
        // name without a line end.
        text.remove_prefix(std::min(text.size(), end + 1));
    }
    return names;
}

TEST(ArchiveFiles, ReadEveryFileOfTheSampleGameAsStormLibReadsIt)
{
    std::vector<fs::path> archives;
    std::vector<fs::path> updates;
    for (const fs::path& path : ListFolder(SampleGameFolder() / "Data"))
        if (IsFile(path))
            (path.filename().string().starts_with("korvessa-update-") ? updates : archives)
                .push_back(path);
    for (const fs::path& path : ListFolder(SampleGameFolder() / "Data" / "enUS"))
        archives.push_back(path);
    // Without an update the test would pass and never read through one.
    ASSERT_FALSE(updates.empty());

    std::vector<HANDLE> alone;
    std::vector<int> descriptors;
    std::vector<reader::Update> attached;
    for (const fs::path& update : updates) {
        HANDLE mpq = nullptr;
        ASSERT_TRUE(SFileOpenArchive(update.c_str(), 0, ArchiveOpenFlags, &mpq));
        alone.push_back(mpq);
        descriptors.push_back(::open(update.c_str(), O_RDONLY | O_CLOEXEC));
        // The order of `attached` is also the order in which the updates are attached to StormLib
        // below, so both readings see the same sequence.
        attached.push_back({.path = update.string(),
                            .prefixes = {"base", "enUS"},
                            .mpq = mpq,
                            .descriptor = descriptors.back()});
    }
    // The updates' handles serve all the archives of the loop below, so they are closed only when
    // the test ends.
    const ScopeExit close([&] {
        for (HANDLE mpq : alone)
            SFileCloseArchive(mpq);
        for (const int descriptor : descriptors)
            ::close(descriptor);
    });

    std::size_t read = 0;
    for (const fs::path& path : archives) {
        SCOPED_TRACE(path.string());
        HANDLE mpq = nullptr;
        ASSERT_TRUE(SFileOpenArchive(path.c_str(), 0, ArchiveOpenFlags, &mpq));
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const ScopeExit closeArchive([&] {
            SFileCloseArchive(mpq);
            ::close(descriptor);
        });
        // Each update is attached once for each of its prefixes, "base" and then "enUS", as its
        // files may stand under either.
        for (const reader::Update& update : attached) {
            for (const std::string& prefix : update.prefixes)
                ASSERT_TRUE(SFileOpenPatchArchive(mpq, update.path.c_str(), prefix.c_str(), 0));
        }
        // Declared after `closeArchive` and so destroyed before it, while the archive and its
        // descriptor are still open.
        reader::ArchiveFiles files(mpq, descriptor, attached);
        // Reads one file both ways through the same open handle, and returns the content so that
        // the list file, itself checked like the others, can supply the names to read next.
        const auto readBoth = [&](const std::string& name) {
            HANDLE file = nullptr;
            EXPECT_TRUE(SFileOpenFileEx(mpq, name.c_str(), SFILE_OPEN_FROM_MPQ, &file)) << name;
            const ScopeExit closeFile([&] { SFileCloseFile(file); });
            const reader::FileContent content = ReadWhole(files, file);
            Bytes storm(SFileGetFileSize(file, nullptr));
            DWORD stormRead = 0;
            EXPECT_TRUE(storm.empty() ||
                        SFileReadFile(file, storm.data(), static_cast<DWORD>(storm.size()),
                                      &stormRead, nullptr));
            EXPECT_EQ(content.damage, "") << name;
            EXPECT_EQ(content.bytes, storm) << name;
            ++read;
            return content.bytes;
        };
        // NamesIn copies the names into strings, so they do not depend on the list's bytes, a
        // temporary that may be gone before the loop's body runs.
        for (const std::string& name : NamesIn(readBoth(LISTFILE_NAME)))
            readBoth(name);
    }
    // Guards against passing on empty lists: at least 101 files must have been read, the list
    // files among them.
    EXPECT_GT(read, 100u);
}

} // namespace
} // namespace lumbrix::test
