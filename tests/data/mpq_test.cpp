/*
 * Writes small archives into a scratch folder and checks what MPQFile and MPQArchive read from
 * them, first when they are sound and then when they are damaged. A typical test calls add, which
 * also puts the path into archivePaths, then open, and then reads names back through Content. The
 * damage tests copy a sound archive with one byte changed at a time and expect either a logged
 * refusal or the content as written, with undamaged files still readable. Paths, open archives and
 * settings such as useLocalFiles are shared globals, so the order of clearing, adding and opening
 * matters.
 */
#include "data/archive_files.h"
#include "data/archive_fixture.h"
#include "data/archive_flags.h"
#include "data/archive_header.h"
#include "data/game_start.h"
#include "data/mpq.h"
#include "data/settings.h"
#include "platform/byte_reader.h"
#include "platform/output_file.h"
#include "platform/scope_exit.h"
#include "sample/archive_writer.h"
#include "sample/patch_writer.h"
#include "support/disk.h"
#include "support/log_capture.h"

#include <StormLib.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <functional>
#include <new>
#include <thread>

namespace {

/// The largest block that this thread has asked for since it was set to 0.
thread_local std::size_t largestRequest = 0;

} // namespace

// Replaces the allocation of the whole test program, so that a test can see how much memory a read
// asks for. The standard array form calls this one, so arrays are counted too. A size of 0 asks
// for 1 byte, because malloc(0) may return null without having failed.
void* operator new(std::size_t size)
{
    largestRequest = std::max(largestRequest, size);
    if (void* block = std::malloc(size > 0 ? size : 1))
        return block;
    throw std::bad_alloc();
}

// Blocks come from malloc above, so both forms of delete have to hand them to free; the compiler
// may call the sized one.
void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace lumbrix::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

TEST_F(MpqTest, TheFirstArchiveThatHoldsANameDecides)
{
    const fs::path patch = add("patch.MPQ", {{"both", "new"}, {"emptied", "x"}});
    const fs::path common =
        add("common.MPQ", {{"both", "old"}, {"emptied", "old"}, {"Dir\\Own", "mine"}});
    open();

    EXPECT_EQ(Content("both"), "new");
    // Names are found whatever the case of their letters.
    EXPECT_EQ(Content("dir\\OWN"), "mine");
    EXPECT_EQ(MPQFile::getArchive("both"), patch);
    EXPECT_EQ(MPQFile::getArchive("dir\\own"), common);
    EXPECT_EQ(MPQFile::getFileSize("dir\\own"), 4u);

    // A file of one byte counts as emptied: it has no bytes to read though its size is still 1,
    // and it hides the old text in common.MPQ. That is why other tests use "xx" for short content
    // that must be seen.
    const MPQFile emptied("emptied");
    EXPECT_TRUE(emptied.isEof() && emptied.bytes().empty());
    EXPECT_EQ(emptied.getSize(), 1u);

    for (const char* missing : {"nowhere", ""}) {
        EXPECT_TRUE(MPQFile(missing).isEof());
        EXPECT_FALSE(MPQFile::exists(missing));
        EXPECT_EQ(MPQFile::getFileSize(missing), 0u);
        EXPECT_EQ(MPQFile::getArchive(missing), "unknown");
    }

    // The second close must do nothing. With patch.MPQ closed, the lookup goes on to common.MPQ.
    archives.front()->close();
    archives.front()->close();
    EXPECT_EQ(Content("both"), "old");
}

TEST_F(MpqTest, AFileLargerThanTheReadersChannelHoldsArrivesWholeAndInStep)
{
    // Far more than a socket holds at once, so the reader sends it in pieces.
    std::string large(std::size_t{3} << 20, '\0');
    // Each byte is taken from bits 24 to 31 of a product with its index, so byte 0 is 0 and byte 1
    // is 0x9E. Pieces that were lost, repeated or swapped would then show in the comparison.
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>((i * 2654435761u) >> 24);
    add("patch.MPQ", {{"large", large}, {"small", "after"}});
    open();

    EXPECT_EQ(Content("large"), large);
    // If the large file left bytes behind in the channel, this answer would start with them.
    EXPECT_EQ(Content("small"), "after");
}

TEST_F(MpqTest, UpdatesPatchUnderBothPrefixesWithTheNewestLast)
{
    // This language takes the files under deDE and leaves those under frFR alone.
    languageID = 3;
    // The second update is added before the first and still wins, so the order in archivePaths
    // does not decide which one is applied last.
    add("korvessa-update-2.MPQ", {{"base\\a", "second"}, {"base\\cached", "updated"}});
    add("korvessa-update-1.MPQ", {{"base\\a", "first"},
                                  {"deDE\\b", "deutsch"},
                                  {"frFR\\c", "french"},
                                  {"base\\added", "added"}});
    add("common.MPQ", {{"a", "old"}, {"b", "old"}, {"c", "old"}});
    open();
    // The updates are attached to common.MPQ and do not count as open archives of their own.
    EXPECT_EQ(openArchives.size(), 1u);
    EXPECT_EQ(Content("a"), "second");
    EXPECT_EQ(Content("b"), "deutsch");
    EXPECT_EQ(Content("c"), "old");
    EXPECT_EQ(Content("added"), "added");
    EXPECT_TRUE(MPQFile::exists("added"));

    archives.clear();
    const fs::path cachedPath = add("Cache/patch-base-2.MPQ", {{"cached", "as cached"}});
    // An update in archivePaths also holds base\cached, yet an archive at this path in Cache keeps
    // its own text.
    MPQArchive cached(cachedPath, UsableUpdates(archivePaths));
    cached.enlist();
    EXPECT_EQ(Content("cached"), "as cached");
}

TEST_F(MpqTest, AlternatesComeFirstWhileTheyAreOn)
{
    add("patch.MPQ", {{"a", "plain"}, {"b", "plain"}});
    add("alternate.MPQ", {{"Alternate\\a", "other"}, {"Alternate\\Alternate\\a", "twice"}});
    open();

    useAlternate = true;
    EXPECT_EQ(Content("a"), "other");
    // A name that already has the prefix must not get it a second time, or this would read
    // "twice". The alternate also wins over patch.MPQ, although that was added first.
    EXPECT_EQ(Content("Alternate\\a"), "other");
    EXPECT_EQ(Content("b"), "plain");
    useAlternate = false;
    EXPECT_EQ(Content("a"), "plain");
}

TEST_F(MpqTest, LocalFilesOverrideInTheirOrderAndOnlyFromTheirFolders)
{
    const char* name = "creature\\x\\x.m2";
    add("common.MPQ", {{name, "archive"}});
    open();
    gamePath = folder / "Data";
    useLocalFiles = true;

    // Each file written here takes precedence over the ones before it: the game's folder is
    // weakest, then the bare file name in Import, then the full path in Import. Each holds its own
    // path as content, so a mismatch shows which file was read instead.
    for (const char* local : {"Data/Creature/X/X.m2", "Import/X.M2", "Import/CREATURE/x/x.m2"}) {
        const fs::path path = folder.write(local, std::string_view(local));
        EXPECT_EQ(Content(name), local);
        EXPECT_EQ(MPQFile::getArchive(name), path);
        EXPECT_EQ(MPQFile::getFileSize(name), std::strlen(local));
    }
    // An empty local file is passed over, so the next in order answers.
    folder.write("Import/CREATURE/x/x.m2", std::string_view());
    EXPECT_EQ(Content(name), "Import/X.M2");

    const fs::path secret = folder.write("secret", std::string_view("secret"));
    // The file lies one level above Data and Import, so either kind of slash would reach it if a
    // parent folder were accepted; the third name is an absolute path.
    for (const std::string& escape :
         {std::string("..\\secret"), std::string("../secret"), secret.string()})
        EXPECT_FALSE(MPQFile::exists(escape)) << escape;

    useLocalFiles = false;
    EXPECT_EQ(Content(name), "archive");
}

TEST_F(MpqTest, ReadsAcrossTheEndAndSavesOrSaysWhyNot)
{
    add("common.MPQ", {{"digits", "0123456789"}});
    open();
    MPQFile file("digits");
    char text[5] = {};

    // Two bytes are left after position 8, so 2 are read, but the position moves by the 4 that
    // were asked for. From 12, going back 11 lands on the digit at 1.
    file.seek(8);
    EXPECT_EQ(file.read(text, 4), 2u);
    EXPECT_STREQ(text, "89");
    EXPECT_EQ(file.getPos(), 12u);
    EXPECT_EQ(file.read(text, 1), 0u);
    file.seekRelative(-11);
    EXPECT_FALSE(file.isEof());
    EXPECT_EQ(*file.getPointer(), '1');

    file.save("copy");
    EXPECT_EQ(ReadText("copy"), "0123456789");
    EXPECT_THROW(file.save("no/such/folder"), FileError);

    // Closing twice is allowed. After that a read gives nothing, but save has to throw, since an
    // empty copy would look like a success.
    file.close();
    file.close();
    file.seek(0);
    EXPECT_EQ(file.read(text, 1), 0u);
    EXPECT_THROW(file.save("copy"), FileError);
}

TEST_F(MpqTest, AFileThatDoesNotDecompressIsNoFile)
{
    const fs::path path = add("common.MPQ", {{"long", std::string(3000, 'a')}});
    std::string archive = ReadText(path);
    // The file data starts right behind the header, whose size is stored at offset 4. The 3000
    // bytes fit one sector, so the sector table has two offsets of 4 bytes, and the byte after
    // them names the compression of the sector.
    const auto headerSize = ByteReader(AsBytes(archive)).at<std::uint32_t>(4);
    const std::size_t sectorTableSize = 8;
    const char unknownCompression = 0x04;
    archive[headerSize + sectorTableSize] = unknownCompression;
    WriteFile(path, std::string_view(archive));
    open();

    const MPQFile file("long");
    EXPECT_TRUE(file.isEof() && file.bytes().empty());
    EXPECT_THAT(log.text, HasSubstr("Could not read long"));
}

/// Too small a block count trips an assertion in StormLib.
std::string WithFewBlocks(std::string archive)
{
    // The count is a 32-bit little-endian number. Its upper bytes are already 0 in an archive this
    // small, so setting the lowest one makes the count 1.
    constexpr std::size_t blockCountOffset = 28;
    archive[blockCountOffset] = 1;
    return archive;
}

TEST_F(MpqTest, DamagedArchivesAreLoggedAndSkipped)
{
    const std::string sound = ReadText(add("common.MPQ", {{"a", "sound"}, {"b", "sound"}}));
    const std::string fewBlocks = WithFewBlocks(sound);
    // Two copies have a wrong block count, one as an update and one as an archive of the game; the
    // third ends after 20 bytes, in the middle of its header.
    const std::map<std::string, std::string> damaged{{"korvessa-update-1.MPQ", fewBlocks},
                                                     {"patch-2.MPQ", fewBlocks},
                                                     {"patch.MPQ", sound.substr(0, 20)}};
    // Inserting at the front puts the damaged archives before common.MPQ, so the sound one is
    // reached after their failures.
    for (const auto& [name, content] : damaged)
        archivePaths.insert(archivePaths.begin(), folder.write(name, std::string_view(content)));
    open();

    EXPECT_EQ(openArchives.size(), 1u);
    EXPECT_EQ(Content("a"), "sound");
    for (const auto& [name, content] : damaged)
        EXPECT_THAT(log.text, HasSubstr("Error opening archive " + (folder / name).string()));
}

TEST_F(MpqTest, UnreadableArchivesLeaveTheOthersOpen)
{
    const fs::path path = add("common.MPQ", {{"a", "sound"}});
    // One archive fails before the sound one is enlisted and one after it, so neither failure may
    // disturb what is already open or still to come.
    MPQArchive before("missing.MPQ", {}), sound(path, {}), after("missing.MPQ", {});
    for (MPQArchive* archive : {&before, &sound, &after})
        archive->enlist();
    EXPECT_EQ(openArchives.size(), 1u);

    EXPECT_EQ(Content("a"), "sound");
    EXPECT_THAT(log.text, HasSubstr("Error opening archive missing.MPQ, error #: 0x2"));
}

/// Longer than a sector of every version, so that its sector table is read too.
const std::string LongText(40000, 'l');

/// Opens the archives as at a start, and reads every file that they list and those of `names`.
void OpenAndReadAll(std::span<const std::string> names)
{
    const ArchiveSet archives = OpenArchives();
    for (const auto& archive : archives) {
        // The files are dropped as soon as they are read, because surviving the read is what
        // counts here.
        for (const std::string_view name : archive->listedNames())
            MPQFile{std::string(name)};
    }
    for (const std::string& name : names)
        MPQFile{name};
}

/// The damage done to a byte, to values that break arithmetic; the first also flips a bit.
using Damage = char (*)(char);
// The first change gives a different byte for each input, which DamageEachByteOfItsFiles relies
// on. The other three are fixed values and may equal the byte that is already there.
constexpr std::array<Damage, 4> Damages{
    [](char byte) { return static_cast<char>(byte ^ 3); },
    [](char) { return '\xFF'; },
    [](char) { return '\x1F'; },
    [](char) { return '\x80'; },
};

TEST_F(MpqTest, NoDamagedByteOfAHeaderOrTableEndsTheProgram)
{
    // One reader opens many damaged copies at once.
    constexpr std::size_t Batch = 48;
    const std::vector<std::string> names{"a", "long", "added"};
    std::size_t tried = 0;
    for (const auto header : {sample::ArchiveHeader::Version1, sample::ArchiveHeader::Version2,
                              sample::ArchiveHeader::Version3, sample::ArchiveHeader::Version4}) {
        const std::string sound = ReadText(add("sound.MPQ",
                                               {{"a", "plain"},
                                                {"base\\a", "updated"},
                                                {"base\\long", LongText},
                                                {"base\\added", "x"}},
                                               header));
        const sample::ArchiveLayout layout = sample::LayoutOf(AsBytes(sound));
        std::vector<std::string> damaged;
        for (std::size_t offset = 0; offset < sound.size(); ++offset) {
            // Jumps over the content of the files, from the end of the header to the start of the
            // tables; the damage there has its own test below.
            if (offset == layout.headerSize)
                offset = layout.tablesStart;
            // A table is enciphered, so that any damage to it spoils the rest of its entry.
            const std::size_t kinds = offset < layout.headerSize ? Damages.size() : 1;
            for (const Damage damage : std::span(Damages).first(kinds)) {
                std::string copy = sound;
                copy[offset] = damage(copy[offset]);
                // A fixed value can match the original byte, and such a copy would be a sound
                // archive.
                if (copy != sound)
                    damaged.push_back(std::move(copy));
            }
        }
        for (std::size_t first = 0; first < damaged.size(); first += Batch) {
            // Each copy is one of the game's archives, and then an update of a sound archive.
            for (const char* kind : {"patch-", "korvessa-update-"}) {
                archivePaths.clear();
                for (std::size_t i = first; i < std::min(first + Batch, damaged.size()); ++i) {
                    archivePaths.push_back(folder.write(fmt::format("{}{}.MPQ", kind, i),
                                                        std::string_view(damaged[i])));
                }
                // An update needs an archive to patch, so a sound one joins the batch after the
                // damaged copies.
                if (kind != std::string_view("patch-"))
                    add("common.MPQ", {{"a", "sound"}, {"long", LongText}}, header);
                tried += archivePaths.size();
                OpenAndReadAll(names);
            }
        }
    }
    const std::size_t refused = Count(log.textSoFar(), "Error opening archive");
    // Some damage has to be noticed and some copies have to open, otherwise the reads above would
    // have tested nothing.
    EXPECT_GT(refused, 0u);
    EXPECT_LT(refused, tried);
}

/// An archive written for damage, and where it keeps each file.
struct Undamaged {
    // Has to stay before layout, which is initialised from these bytes.
    std::string bytes;
    sample::ArchiveLayout layout;
    std::map<std::string, sample::StoredExtent> extents;

    Undamaged(const fs::path& path, std::vector<std::string> names)
        : bytes(ReadText(path)), layout(sample::LayoutOf(AsBytes(bytes)))
    {
        // The archive also stores its list file, whose extent is needed although callers do not
        // name it.
        names.emplace_back(LISTFILE_NAME);
        extents = sample::StoredExtentsOf(path, names);
    }

    // The range excludes its end: a file at position 32 with 10 bytes holds offsets 32 to 41. A
    // name that was not given to the constructor makes at() throw.
    bool holds(const std::string& name, std::size_t offset) const
    {
        const sample::StoredExtent extent = extents.at(name);
        return offset >= extent.position && offset < extent.position + extent.size;
    }
};

/// Writes copies of the archive, each with one byte of its files damaged, `batch` at a time under
/// `kind`, and has `read` read each batch; then `read` is told where each copy was damaged.
void DamageEachByteOfItsFiles(
    const Undamaged& archive, ScratchFolder& folder, std::string_view kind, std::size_t batch,
    const std::function<void(const std::map<fs::path, std::size_t>&)>& read)
{
    for (std::size_t first = archive.layout.headerSize; first < archive.layout.tablesStart;
         first += batch) {
        // Each batch starts from an empty list, so that read opens the copies of this batch and
        // nothing from the last; read may add further archives itself.
        archivePaths.clear();
        std::map<fs::path, std::size_t> damagedAt;
        for (std::size_t offset = first;
             offset < std::min(first + batch, archive.layout.tablesStart); ++offset) {
            std::string copy = archive.bytes;
            copy[offset] = Damages[0](copy[offset]);
            // emplace_back returns the path it has stored, which becomes the key under which the
            // damaged offset can be found again.
            damagedAt[archivePaths.emplace_back(folder.write(fmt::format("{}{}.MPQ", kind, offset),
                                                             std::string_view(copy)))] = offset;
        }
        read(damagedAt);
    }
}

/// Reads the file as the program does: its bytes, or nothing when it is refused.
std::optional<Bytes> ReadFrom(const MPQArchive& archive, const std::string& name)
{
    const std::optional<ArchivedFile> file = archive.find(name);
    return file ? file->read() : std::nullopt;
}

TEST_F(MpqTest, NoDamagedByteInsideAFileEndsTheProgramOrSpoilsAnother)
{
    // One reader opens many damaged copies at once.
    constexpr std::size_t Batch = 48;
    const sample::Files files{{"a", ToBytes("plain")},
                              {"base\\a", ToBytes("updated")},
                              {"base\\long", ToBytes(LongText)},
                              {"base\\added", ToBytes("x")}};
    const fs::path path = folder / "sound.MPQ";
    sample::WriteArchive(path, files);
    std::vector<std::string> names;
    for (const auto& [name, content] : files)
        names.push_back(name);
    const Undamaged sound(path, names);

    std::size_t read = 0;
    // Each copy is one of the game's archives, and then an update of a sound archive.
    DamageEachByteOfItsFiles(sound, folder, "patch-", Batch, [&](const auto& damagedAt) {
        const ArchiveSet opened = OpenArchives();
        for (const auto& archive : opened) {
            const std::size_t offset = damagedAt.at(archive->path());
            // Its header and tables are sound, and what lies outside the damaged file reads as it
            // was written.
            EXPECT_TRUE(archive->ok()) << offset;
            for (const std::string_view name : archive->listedNames())
                MPQFile{std::string(name)};
            for (const auto& [name, content] : files) {
                // Only files away from the damage are compared. What the damaged file itself reads
                // as is left open here, since this archive is written without checksums being
                // asked for.
                if (!sound.holds(name, offset)) {
                    EXPECT_EQ(ReadFrom(*archive, name), content)
                        << name << " beside the damage at " << offset;
                    ++read;
                }
            }
        }
    });
    DamageEachByteOfItsFiles(sound, folder, "korvessa-update-", Batch, [&](const auto&) {
        // Runs once the batch is in archivePaths, so the sound archive stands behind the updates.
        add("common.MPQ", {{"a", "sound"}, {"long", LongText}});
        OpenAndReadAll(std::vector<std::string>{"a", "long", "added"});
    });
    // Guards against a run in which no archive opened and so nothing was compared.
    EXPECT_GT(read, 0u);
}

TEST_F(MpqTest, ADamagedByteInsideAFileThatTheArchiveKeepsAChecksumOfIsNeverReadAsSound)
{
    constexpr std::size_t Batch = 64;
    // Each way of storing a file, its sectors small enough for several in a short file, in a
    // signed archive. (StormLib writes no archive of the smallest sectors, 512 bytes, that it can
    // open again.)
    const std::pair<const char*, sample::FileOptions> kinds[] = {
        {"zlib", {}},
        {"stored", {.compression = 0}},
        {"bzip2", {.compression = MPQ_COMPRESSION_BZIP2}},
        {"sparse zlib", {.compression = MPQ_COMPRESSION_SPARSE | MPQ_COMPRESSION_ZLIB}},
        {"imploded", {.imploded = true}},
        {"enciphered", {.enciphered = true, .fixKey = true}},
        {"checksummed", {.compression = MPQ_COMPRESSION_PKWARE, .sectorChecksums = true}},
        {"unit", {.singleUnit = true}},
    };
    // The squares 0 1 4 9 16 and so on, up to at least 1100 characters, so that the text goes just
    // past one sector of 1024 bytes into a second.
    std::string text;
    for (int line = 0; text.size() < 1100; ++line)
        text += fmt::format("{} ", line * line);
    sample::Files files;
    // The CRC32 and MD5 of each file let the reader notice a changed byte even where the sector
    // still decompresses.
    sample::ArchiveOptions options{.attributes = MPQ_ATTRIBUTE_CRC32 | MPQ_ATTRIBUTE_MD5,
                                   .sectorSize = 1024,
                                   .signature = true};
    std::vector<std::string> names{ATTRIBUTES_NAME, SIGNATURE_NAME};
    for (const auto& [kind, fileOptions] : kinds) {
        files[kind] = ToBytes(text);
        options.files[kind] = fileOptions;
        names.emplace_back(kind);
    }
    const fs::path path = folder / "kinds.MPQ";
    sample::WriteArchive(path, files, options);
    const Undamaged written(path, names);

    std::size_t refused = 0;
    DamageEachByteOfItsFiles(written, folder, "patch-", Batch, [&](const auto& damagedAt) {
        const ArchiveSet opened = OpenArchives();
        for (const auto& archive : opened) {
            const std::size_t offset = damagedAt.at(archive->path());
            const bool checksumsKept = !written.holds(ATTRIBUTES_NAME, offset);
            for (const auto& [name, content] : files) {
                const std::optional<Bytes> read = ReadFrom(*archive, name);
                if (!written.holds(name, offset)) {
                    EXPECT_EQ(read, content) << name << " beside the damage at " << offset;
                } else if (checksumsKept) {
                    // A changed byte may have no effect on the decompressed content, so reading
                    // the file as it was written is as good as a refusal; other content is the
                    // failure.
                    EXPECT_TRUE(!read || read == content) << name << " damaged at " << offset;
                    refused += !read;
                }
            }
        }
    });
    EXPECT_GT(refused, 0u);

    // The patches of an update, one at a time, so that no damaged patch follows another.
    const std::string shortText(3000, 's');
    add("common.MPQ", {{"a", "sound"}, {"long", shortText}});
    const fs::path patches = folder / "patches.MPQ";
    const Bytes patched = ToBytes("patched");
    // The first patch turns "sound" into "patched", whose 7 bytes are given as its size; the
    // second carries the whole text and leaves it as it was.
    sample::WriteUpdate(
        patches,
        {{"base\\a", {sample::DifferencePatch(ToBytes("sound"), patched), 7}},
         {"base\\long",
          {sample::CopyPatch(ToBytes(shortText)), static_cast<std::uint32_t>(shortText.size())}}});
    const Undamaged update(patches, {"base\\a", "base\\long"});
    // Has to be copied now, because DamageEachByteOfItsFiles clears archivePaths before its first
    // batch.
    const fs::path common = archivePaths.back();
    std::size_t patchedReads = 0;
    DamageEachByteOfItsFiles(update, folder, "korvessa-update-", 1, [&](const auto& damagedAt) {
        // With a batch of 1, archivePaths holds just the damaged update, which is attached to the
        // sound archive here.
        MPQArchive archive(common, UsableUpdates(archivePaths));
        const std::size_t offset = damagedAt.begin()->second;
        for (const auto& [name, content] :
             {std::pair{"a", patched}, std::pair{"long", ToBytes(shortText)}}) {
            const std::optional<Bytes> read = ReadFrom(archive, name);
            // The old text "sound" is a failure as well: an update whose patch is refused must not
            // let the unpatched file through.
            EXPECT_TRUE(!read || read == content) << name << " patched, damaged at " << offset;
            patchedReads += read.has_value();
        }
    });
    EXPECT_GT(patchedReads, 0u);
}

TEST_F(MpqTest, HeadersThatStormLibWouldTrustToItsEndAreRefusedAndTheStartGoesOn)
{
    // Format version 0xFFFF with sectors of 512 << 31 bytes, and that shift alone, which StormLib
    // divides by once it reads a file.
    const std::string_view unknownVersion("\xFF\xFF\x1F\x00", 4), hugeSectors("\x1F\x00", 2);
    struct Case {
        const char* name;
        std::size_t offset;
        std::string_view bytes;
    };
    // The format version takes two bytes at offset 12 and the sector shift two at offset 14. The
    // 4-byte value therefore sets both, and the 2-byte value leaves the version as it was written.
    const Case cases[] = {{"korvessa-update-13164.MPQ", 12, unknownVersion},
                          {"patch.MPQ", 12, unknownVersion},
                          {"patch-2.MPQ", 14, hugeSectors}};
    for (const Case& c : cases) {
        // The two names let the same content serve as an archive of the game and as an update.
        std::string archive = ReadText(add(c.name, {{"a", "damaged"}, {"base\\a", "damaged"}}));
        archive.replace(c.offset, c.bytes.size(), c.bytes);
        WriteFile(archivePaths.back(), std::string_view(archive));
    }
    const fs::path fifo = archivePaths.emplace_back(folder / "patch-3.MPQ");
    // Opening a pipe for reading normally waits until something opens it for writing, which would
    // stall the start for good.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    add("common.MPQ", {{"a", "sound"}});
    open();

    EXPECT_EQ(openArchives.size(), 1u);
    EXPECT_EQ(Content("a"), "sound");
    for (const Case& c : cases) {
        EXPECT_THAT(log.text, HasSubstr("Error opening archive " + (folder / c.name).string() +
                                        ", error #: 0x3EC"));
    }
    // Named before its header is read, and refused without waiting for a writer.
    EXPECT_THAT(log.text, HasSubstr("Opening " + fifo.string() + "\n"));
    EXPECT_THAT(log.text, HasSubstr("Error opening archive " + fifo.string() + ", error #: 0x16"));
    // The damaged update must not be reported as attached.
    EXPECT_THAT(log.text, Not(HasSubstr("Appending")));
}

TEST_F(MpqTest, TablesThatWouldOverrunTheirEntriesAreRefusedBeforeStormLibReadsThem)
{
    // StormLib reads what the header says a table stores into the room of its entries, and takes
    // room for as many entries as it counts. Under the sanitizers the reader would end on most of
    // these too, so the header's verdict itself is held here.
    for (const fs::path& fixture : ListFolder(fs::path(ARCHIVE_FIXTURES) / "headers")) {
        EXPECT_EQ(InspectArchiveHeader(fixture).kind, HeaderKind::Damaged) << fixture;
        // Each fixture is tried as an archive of the game and as an update. The two names are used
        // again for the next fixture, so the copy has to overwrite.
        for (const char* name : {"patch.MPQ", "korvessa-update-1.MPQ"})
            fs::copy_file(fixture, archivePaths.emplace_back(folder / name),
                          fs::copy_options::overwrite_existing);
        add("common.MPQ", {{"a", "sound"}});
        open();
        EXPECT_EQ(Content("a"), "sound") << fixture;
        archivePaths.clear();
    }
}

/// What the damaged file of each archive in archives/inside held when it was sound.
std::string DamagedFileText()
{
    std::string text;
    for (int line = 0; line < 400; ++line)
        text += fmt::format("line {:05} of the damaged file\r\n", line);
    // A line has 32 bytes, so 400 lines make 12800; the cut at 10000 leaves 312 whole lines and 16
    // characters of the next.
    return text.substr(0, 10000);
}

TEST_F(MpqTest, AFileDamagedInsideIsRefusedAndEverythingElseStaysReadable)
{
    // Each fixture damages "damaged.txt" in a way that StormLib trusts to its end, a hang or an
    // overrun, and holds a sound "sound.txt"; an update patches the base archive's. Each is
    // refused by the check that was made for it, before StormLib could end the reader. An archive
    // whose very entries StormLib cannot bear is refused whole.
    constexpr std::string_view WholeArchive;
    // The keys are the fixtures' file names without their extension, and the values the reasons
    // expected in the log.
    const std::map<std::string, std::string_view, std::less<>> refusals{
        {"bzip2-sector-cut-short", "sector 2 does not decompress"},
        {"enciphered-sector-table-at-odd-offset", "has a damaged sector table"},
        {"lzma-sector-in-version-1", "sector 0 does not decompress"},
        {"single-unit-stored-past-its-size", "is stored in one unit longer than its content"},
        {"sparse-sector-copying-past-its-stream", "sector 0 does not decompress"},
        {"signature-without-exists-flag", WholeArchive},
        {"korvessa-update-bsdiff-patch-writing-past-its-file",
         "has a difference of other sizes than its patch"},
        {"korvessa-update-patch-header-shorter-than-itself",
         "has a patch of another size than its data"},
        {"korvessa-update-patch-info-longer-than-its-entry",
         "has a patch whose info does not fit its entry"},
        {"korvessa-update-patch-stored-plain-in-one-unit", "has a patch stored in one unit"},
    };
    std::size_t tried = 0;
    for (const fs::path& fixture : ListFolder(fs::path(ARCHIVE_FIXTURES) / "inside")) {
        const std::string name = fixture.filename().string();
        const auto refusal = refusals.find(fixture.stem().string());
        // A fixture without an entry stops the test here, and the count at the end catches an
        // entry without a fixture.
        ASSERT_NE(refusal, refusals.end()) << name << " has no refusal";
        ++tried;
        archivePaths.clear();
        // The fixture keeps its file name, since its prefix makes it an update or not; a folder of
        // its own keeps its paths apart from those of the others.
        const fs::path own = MakeDirectories(folder / fixture.stem(), "");
        fs::copy_file(fixture, archivePaths.emplace_back(own / name));
        add(own / "common.MPQ", {{"damaged.txt", DamagedFileText()}, {"sound.txt", "base"}});
        // Remembers where the log stood, so that messages about earlier fixtures cannot satisfy
        // the checks below.
        const std::size_t logged = log.textSoFar().size();
        open();

        const bool whole = refusal->second == WholeArchive;
        // If the whole archive is refused, common.MPQ answers with "base"; otherwise the file
        // beside the damaged one is still read from the fixture.
        EXPECT_EQ(Content("sound.txt"), whole ? "base" : "sound") << name;
        const std::string damaged = Content("damaged.txt");
        // A refused file reads as empty and does not fall back to the copy in common.MPQ. That
        // copy is used when the fixture as a whole was refused.
        EXPECT_TRUE(damaged == (whole ? DamagedFileText() : ""))
            << name << " is read as " << damaged.size() << " bytes";
        const std::string said = log.textSoFar().substr(logged);
        if (whole) {
            EXPECT_THAT(said, HasSubstr("Error opening archive " + archivePaths[0].string()));
            continue;
        }
        // For an update the message names the archive that it patches, which is common.MPQ at
        // index 1.
        const fs::path& holder =
            name.starts_with(UpdateArchivePrefix) ? archivePaths[1] : archivePaths[0];
        EXPECT_THAT(said, HasSubstr(fmt::format("damaged.txt in {} is damaged: {}\n",
                                                holder.string(), refusal->second)))
            << name;
        EXPECT_THAT(said, Not(HasSubstr("the archive reader"))) << name;
    }
    EXPECT_EQ(tried, refusals.size());
}

TEST_F(MpqTest, AFileIsGivenMemoryAsItsContentArrivesNotAsItsDamagedEntryClaims)
{
    // Its tables give one of its files a size of 1.7 GB.
    fs::copy_file(fs::path(ARCHIVE_FIXTURES) / "file-claiming-gigabytes.MPQ",
                  archivePaths.emplace_back(folder / "patch.MPQ"));
    open();
    ASSERT_EQ(openArchives.size(), 1u);

    // Set after the opening, so that the limit applies to what reading the files asks for on this
    // thread.
    largestRequest = 0;
    for (const std::string_view name : archives.front()->listedNames())
        MPQFile{std::string(name)};
    // The limit is 64 MiB, well above what the reads need and far below the 1.7 GB that the entry
    // claims.
    EXPECT_LT(largestRequest, std::size_t{64} << 20);
}

TEST_F(MpqTest, AListFileWhoseSectorsWouldOverrunStormLibIsNotRead)
{
    WithOddListFileSectors(add("patch.MPQ", ManyFiles()));
    open();
    ASSERT_EQ(openArchives.size(), 1u);
    // Without its list file the archive has no names to offer, but a file can still be found by a
    // name that the caller knows.
    EXPECT_THAT(archives.front()->listedNames(), testing::IsEmpty());
    EXPECT_EQ(Content("Folder\\File0001.txt"), "xx");
}

TEST_F(MpqTest, AnUpdateThatCannotBeAttachedIsLoggedSo)
{
    const fs::path common = add("common.MPQ", {{"a", "sound"}});
    const fs::path sound = add("korvessa-update-1.MPQ", {{"base\\a", "updated"}});
    const fs::path missing = folder / "korvessa-update-2.MPQ";
    // The second update does not exist; its failure must not undo the first, which is already
    // attached.
    MPQArchive archive(common, std::array{sound, missing});
    archive.enlist();

    EXPECT_EQ(Content("a"), "updated");
    EXPECT_THAT(log.text, HasSubstr("Appending base patch " + sound.string()));
    EXPECT_THAT(log.text, HasSubstr("Error opening archive " + missing.string()));
    // The line about appending is for updates that were really attached.
    EXPECT_THAT(log.text, Not(HasSubstr("patch " + missing.string())));
}

TEST_F(MpqTest, ArchivesAreOpenedSafelyWhileOtherThreadsAllocate)
{
    // The loop below needs an archive that opens and one that does not, so that both ways out of
    // the constructor run while the allocator is busy.
    const fs::path newer = add("common.MPQ", {{"a", "sound"}}, sample::ArchiveHeader::Version4);
    const std::string sound = ReadText(add("plain.MPQ", {{"a", "sound"}, {"b", "sound"}}));
    const fs::path damaged = folder.write("patch.MPQ", std::string_view(WithFewBlocks(sound)));

    // A copy of this process would keep the allocator's lock of whichever thread held it.
    std::atomic<bool> done = false;
    constexpr int AllocatingThreads = 4;
    std::vector<std::thread> allocators;
    allocators.reserve(AllocatingThreads);
    for (int thread = 0; thread < AllocatingThreads; ++thread) {
        allocators.emplace_back([&] {
            std::vector<std::unique_ptr<char[]>> blocks;
            // Sizes go round from 0 to 255, and the blocks are freed a thousand at a time, so the
            // threads keep both allocating and freeing until done is set.
            for (std::size_t size = 0; !done; size = (size + 1) % 256) {
                blocks.push_back(std::make_unique<char[]>(size));
                if (blocks.size() == 1000)
                    blocks.clear();
            }
        });
    }
    for (int round = 0; round < 100; ++round) {
        EXPECT_TRUE(MPQArchive(newer, {}).ok());
        EXPECT_FALSE(MPQArchive(damaged, {}).ok());
    }
    // Has to come before the joins, as the threads loop until they see it.
    done = true;
    for (std::thread& allocator : allocators)
        allocator.join();
    EXPECT_THAT(log.text,
                HasSubstr("Error opening archive " + damaged.string() + ", error #: 0x3EC"));
}

TEST_F(MpqTest, OpensAheadAndHandsAFileReadThereOverOnceWhereItWouldBeRead)
{
    const std::string content(3000, 'a');
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        bool localFiles;
        bool readAhead;
    };
    // The last value says whether "long" is expected to be read ahead. It is not when an alternate
    // or a local file might take its place.
    const Case cases[] = {
        {"plain", {{"long", content}}, false, true},
        {"with an alternate", {{"long", content}, {"Alternate\\long", content}}, false, false},
        {"with local files", {{"long", content}}, true, false},
    };
    // The setting is read after the opening, so an alternate keeps the plain file from being read.
    useAlternate = false;
    for (const Case& c : cases) {
        archivePaths.clear();
        useLocalFiles = c.localFiles;
        const fs::path path = add(std::string(c.what) + ".MPQ", c.files);
        // The second name is in none of the archives and must not upset the opening.
        ArchivesAhead opening({"long", "nowhere"});
        archives = opening.take();
        EXPECT_THAT(log.text, HasSubstr("Opening " + path.string())) << c.what;

        // What was not read ahead is read from a file that has lost its content since.
        fs::resize_file(path, 32);
        EXPECT_EQ(Content("long"), c.readAhead ? content : "") << c.what;
        // The content read ahead is handed over once; the second read goes to the shortened file
        // and finds nothing.
        EXPECT_EQ(Content("long"), "") << c.what;
        archives.clear();
    }
}

TEST_F(MpqTest, ListsEachAcceptedNameOnceWithItsFirstArchive)
{
    // A file that exists in an update alone is not listed.
    add("korvessa-update-1.MPQ", {{"base\\unlisted.m2", "xx"}});
    add("patch-2.MPQ", {{"CREATURE\\BEAR\\Bear.M2", "xx"}, {"z.m2", "xx"}});
    add("common.MPQ", {{"creature\\bear\\bear.m2", "xx"}, {"a.m2", "xx"}, {"a.blp", "xx"}});
    open();

    // The second pass starts with an empty set and must find the same, so listing may not use
    // anything up.
    for (int pass = 0; pass < 2; ++pass) {
        std::set<FileTreeItem> files;
        ListArchiveFiles(files, [](std::string_view name) { return EndsWithNoCase(name, ".m2"); });
        using testing::FieldsAre;
        // The bear is in two archives but is listed once, with the spelling and the number of
        // patch-2.MPQ, which was added first. The .blp file is kept out by the filter.
        EXPECT_THAT(files,
                    ElementsAre(FieldsAre("A.m2", "a.m2", 0),
                                FieldsAre("Creature\\Bear\\bear.m2", "CREATURE\\BEAR\\Bear.M2", 2),
                                FieldsAre("Z.m2", "z.m2", 2)));
    }
}

TEST_F(MpqTest, ChecksTheContentVersion)
{
    open();
    EXPECT_STREQ(CheckContentVersion().error, "Could not read data from MPQ files.");
    EXPECT_THAT(log.text, HasSubstr("Unable to gather TOC data."));

    add("tiny.MPQ", {{TocFileName, "4"}});
    open();
    EXPECT_THAT(CheckContentVersion().error, HasSubstr("does not support your version"));

    useLocalFiles = true;
    const auto check = [&](const std::string& digits) {
        // The version number is read from position 51, so the text before it is filled up with 51
        // characters.
        folder.write("Import/FrameXML.toc", std::string_view(std::string(51, '#') + digits));
        return CheckContentVersion();
    };
    EXPECT_THAT(check("").error, HasSubstr("does not support your version"));
    EXPECT_THAT(check("30000").error, HasSubstr("does not support your version"));
    EXPECT_THAT(check("3A300").error, HasSubstr("problem reading the TOC number"));
    // None of the refused versions may be stored.
    EXPECT_EQ(TOCVersion, 0);

    // The last run was on the latest content.
    TOCVersion = 40000;
    localeColumnOffset = 0;
    languageID = 3;
    // The change from 40000 down to 30300 brings the warning. The same version again brings none,
    // and neither does the step back up to 40000. The line end after the digits is accepted.
    EXPECT_THAT(check("30300\r\n").warning, HasSubstr("support will be removed"));
    EXPECT_THAT(check("30300"), testing::FieldsAre(nullptr, nullptr));
    EXPECT_THAT(log.text, HasSubstr("Loaded Content TOC: v3.03.00"));
    // Version 30300 takes the offset from languageID, here 3, while 40000 sets it back to 0.
    EXPECT_EQ(localeColumnOffset, 3);

    EXPECT_THAT(check("40000"), testing::FieldsAre(nullptr, nullptr));
    EXPECT_EQ(TOCVersion, 40000);
    EXPECT_EQ(localeColumnOffset, 0);
}

} // namespace
} // namespace lumbrix::test
