#include "data/archive_files.h"
#include "data/game_start.h"
#include "data/mpq.h"
#include "data/settings.h"
#include "platform/byte_reader.h"
#include "platform/output_file.h"
#include "platform/scope_exit.h"
#include "sample/archive_writer.h"
#include "support/disk.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <atomic>
#include <thread>

namespace lumbrix::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string Content(std::string_view name)
{
    return std::string(AsText(MPQFile(name).bytes()));
}

class MpqTest : public testing::Test {
protected:
    /// Each archive ranks below those added before it.
    fs::path add(const fs::path& name, const std::map<std::string, std::string>& texts,
                 sample::ArchiveHeader header = sample::ArchiveHeader::Version2)
    {
        sample::Files files;
        for (const auto& [file, text] : texts)
            files[file] = ToBytes(text);
        sample::WriteArchive(archivePaths.emplace_back(folder / name), files, header);
        return archivePaths.back();
    }

    void open() { archives = OpenArchives(); }

    ScratchFolder folder;
    LogCapture log;
    ArchiveSet archives;
};

TEST_F(MpqTest, TheFirstArchiveThatHoldsANameDecides)
{
    const fs::path patch = add("patch.MPQ", {{"both", "new"}, {"emptied", "x"}});
    const fs::path common =
        add("common.MPQ", {{"both", "old"}, {"emptied", "old"}, {"Dir\\Own", "mine"}});
    open();

    EXPECT_EQ(Content("both"), "new");
    EXPECT_EQ(Content("dir\\OWN"), "mine");
    EXPECT_EQ(MPQFile::getArchive("both"), patch);
    EXPECT_EQ(MPQFile::getArchive("dir\\own"), common);
    EXPECT_EQ(MPQFile::getFileSize("dir\\own"), 4u);

    const MPQFile emptied("emptied");
    EXPECT_TRUE(emptied.isEof() && emptied.bytes().empty());
    EXPECT_EQ(emptied.getSize(), 1u);

    for (const char* missing : {"nowhere", ""}) {
        EXPECT_TRUE(MPQFile(missing).isEof());
        EXPECT_FALSE(MPQFile::exists(missing));
        EXPECT_EQ(MPQFile::getFileSize(missing), 0u);
        EXPECT_EQ(MPQFile::getArchive(missing), "unknown");
    }

    archives.front()->close();
    archives.front()->close();
    EXPECT_EQ(Content("both"), "old");
}

TEST_F(MpqTest, UpdatesPatchUnderBothPrefixesWithTheNewestLast)
{
    languageID = 3;
    add("korvessa-update-2.MPQ", {{"base\\a", "second"}, {"base\\cached", "updated"}});
    add("korvessa-update-1.MPQ", {{"base\\a", "first"},
                                  {"deDE\\b", "deutsch"},
                                  {"frFR\\c", "french"},
                                  {"base\\added", "added"}});
    add("common.MPQ", {{"a", "old"}, {"b", "old"}, {"c", "old"}});
    open();
    EXPECT_EQ(openArchives.size(), 1u);
    EXPECT_EQ(Content("a"), "second");
    EXPECT_EQ(Content("b"), "deutsch");
    EXPECT_EQ(Content("c"), "old");
    EXPECT_EQ(Content("added"), "added");
    EXPECT_TRUE(MPQFile::exists("added"));

    archives.clear();
    const fs::path cachedPath = add("Cache/patch-base-2.MPQ", {{"cached", "as cached"}});
    ArchiveTrials trials(archivePaths);
    MPQArchive cached(cachedPath, UsableUpdates(archivePaths, trials), trials);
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

    for (const char* local : {"Data/Creature/X/X.m2", "Import/X.M2", "Import/CREATURE/x/x.m2"}) {
        const fs::path path = folder.write(local, std::string_view(local));
        EXPECT_EQ(Content(name), local);
        EXPECT_EQ(MPQFile::getArchive(name), path);
        EXPECT_EQ(MPQFile::getFileSize(name), std::strlen(local));
    }
    folder.write("Import/CREATURE/x/x.m2", std::string_view());
    EXPECT_EQ(Content(name), "Import/X.M2");

    const fs::path secret = folder.write("secret", std::string_view("secret"));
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
    constexpr std::size_t blockCountOffset = 28;
    archive[blockCountOffset] = 1;
    return archive;
}

TEST_F(MpqTest, DamagedArchivesAreLoggedAndSkipped)
{
    const std::string sound = ReadText(add("common.MPQ", {{"a", "sound"}, {"b", "sound"}}));
    const std::string fewBlocks = WithFewBlocks(sound);
    const std::map<std::string, std::string> damaged{{"korvessa-update-1.MPQ", fewBlocks},
                                                     {"patch-2.MPQ", fewBlocks},
                                                     {"patch.MPQ", sound.substr(0, 20)}};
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
    MPQArchive before("missing.MPQ", {}), sound(path, {}), after("missing.MPQ", {});
    for (MPQArchive* archive : {&before, &sound, &after})
        archive->enlist();
    EXPECT_EQ(openArchives.size(), 1u);

    EXPECT_EQ(Content("a"), "sound");
    EXPECT_THAT(log.text, HasSubstr("Error opening archive missing.MPQ, error #: 0x2"));
}

TEST_F(MpqTest, NoDamagedByteEndsTheProgramAtOpening)
{
    const fs::path path = add("common.MPQ", {{"a", "sound"}});
    const std::string sound = ReadText(path);
    std::size_t refused = 0;
    for (std::size_t offset = 0; offset < sound.size(); ++offset) {
        std::string damaged = sound;
        damaged[offset] ^= 3;
        WriteFile(path, std::string_view(damaged));
        refused += MPQArchive(path, {}).ok() ? 0 : 1;
    }
    EXPECT_GT(refused, 0u);
}

TEST_F(MpqTest, NewerHeadersAreTriedOutSafelyWhileOtherThreadsAllocate)
{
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
    done = true;
    for (std::thread& allocator : allocators)
        allocator.join();
    EXPECT_THAT(log.text,
                HasSubstr("Error opening archive " + damaged.string() + ", error #: 0x3EC"));
}

/// Whether the line is logged within some seconds.
bool AppearsIn(const LogCapture& log, const std::string& line)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (log.textSoFar().find(line) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST_F(MpqTest, AnArchiveIsRefusedWhenItsTrialHangsOrCannotStart)
{
    using namespace std::chrono_literals;
    const fs::path hanging =
        folder.write("hanging", std::string_view("#!/bin/sh\nexec sleep 600\n"));
    fs::permissions(hanging, fs::perms::owner_exec, fs::perm_options::add);
    const fs::path missing = folder / "missing";
    const CrashProbe probes[] = {{hanging, 300ms}, {missing, 5s}};

    const fs::path path = add("common.MPQ", {{"a", "sound"}}, sample::ArchiveHeader::Version3);
    for (const CrashProbe& probe : probes) {
        const auto trial = Override(archiveProbe, probe);
        const auto start = std::chrono::steady_clock::now();
        ArchivesAhead opening({});
        // The archive is named while its trial still runs, should it never end.
        EXPECT_TRUE(AppearsIn(log, "Opening " + path.string())) << probe.program;
        archives = opening.take();

        EXPECT_LT(std::chrono::steady_clock::now() - start, 20s) << probe.program;
        EXPECT_TRUE(openArchives.empty()) << probe.program;
        EXPECT_THAT(log.text,
                    HasSubstr("Error opening archive " + path.string() + ", error #: 0x3EC"));
        // Killed and reaped: no child is left, running or ended.
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << probe.program;
        {
            // Nor of a trial whose verdict is never taken.
            const ArchiveTrials abandoned(std::span(&path, 1));
        }
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << probe.program;
    }
    EXPECT_THAT(log.text, HasSubstr("Error: could not start " + missing.string() +
                                    ": No such file or directory"));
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
        ArchivesAhead opening({"long", "nowhere"});
        archives = opening.take();
        EXPECT_THAT(log.text, HasSubstr("Opening " + path.string())) << c.what;

        // What was not read ahead is read from a file that has lost its content since.
        fs::resize_file(path, 32);
        EXPECT_EQ(Content("long"), c.readAhead ? content : "") << c.what;
        EXPECT_EQ(Content("long"), "") << c.what;
        archives.clear();
    }
}

TEST_F(MpqTest, ListsEachAcceptedNameOnceWithItsFirstArchive)
{
    add("korvessa-update-1.MPQ", {{"base\\unlisted.m2", "xx"}});
    add("patch-2.MPQ", {{"CREATURE\\BEAR\\Bear.M2", "xx"}, {"z.m2", "xx"}});
    add("common.MPQ", {{"creature\\bear\\bear.m2", "xx"}, {"a.m2", "xx"}, {"a.blp", "xx"}});
    open();

    for (int pass = 0; pass < 2; ++pass) {
        std::set<FileTreeItem> files;
        ListArchiveFiles(files, [](std::string_view name) { return EndsWithNoCase(name, ".m2"); });
        using testing::FieldsAre;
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
        folder.write("Import/FrameXML.toc", std::string_view(std::string(51, '#') + digits));
        return CheckContentVersion();
    };
    EXPECT_THAT(check("").error, HasSubstr("does not support your version"));
    EXPECT_THAT(check("30000").error, HasSubstr("does not support your version"));
    EXPECT_THAT(check("3A300").error, HasSubstr("problem reading the TOC number"));
    EXPECT_EQ(TOCVersion, 0);

    // The last run was on the latest content.
    TOCVersion = 40000;
    localeColumnOffset = 0;
    languageID = 3;
    EXPECT_THAT(check("30300\r\n").warning, HasSubstr("support will be removed"));
    EXPECT_THAT(check("30300"), testing::FieldsAre(nullptr, nullptr));
    EXPECT_THAT(log.text, HasSubstr("Loaded Content TOC: v3.03.00"));
    EXPECT_EQ(localeColumnOffset, 3);

    EXPECT_THAT(check("40000"), testing::FieldsAre(nullptr, nullptr));
    EXPECT_EQ(TOCVersion, 40000);
    EXPECT_EQ(localeColumnOffset, 0);
}

} // namespace
} // namespace lumbrix::test
