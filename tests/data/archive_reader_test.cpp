// The archive reader: whatever an archive does to StormLib ends, hangs or swells no more than the
// reader, which is ended and started again, and it can do nothing but read once it has begun.

#include "data/archive_fixture.h"
#include "data/archive_reader.h"
#include "data/archive_reader/lockdown.h"
#include "data/archive_reader/protocol.h"
#include "platform/byte_reader.h"
#include "platform/scope_exit.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>

namespace lumbrix::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

/// The reader that this process started, or 0.
pid_t RunningReader()
{
    const std::string parent = "PPid:\t" + std::to_string(getpid());
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream status(entry.path() / "status");
        std::string line, name;
        bool isChild = false;
        while (std::getline(status, line)) {
            isChild = isChild || line == parent;
            if (line.starts_with("Name:"))
                name = line;
        }
        // The kernel keeps 15 letters of a name.
        if (isChild && ContainsNoCase(name, "lumbrix-archive"))
            return std::atoi(entry.path().filename().c_str());
    }
    return 0;
}

std::string StatusLine(pid_t process, std::string_view field)
{
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field))
            return line;
    }
    return {};
}

TEST(ArchiveReaderLockDown, ALockedProcessCanOpenStartConnectAndWriteNothing)
{
    int channel[2], other[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, channel), 0);
    ASSERT_EQ(pipe(other), 0);
    const pid_t child = fork();
    if (child == 0) {
        if (!reader::LockDown(channel[1]))
            _exit(10);
        if (open("/etc/hostname", O_RDONLY) >= 0 || errno != EPERM)
            _exit(11);
        const char* arguments[] = {"/bin/true", nullptr};
        execve(arguments[0], const_cast<char**>(arguments), environ);
        if (errno != EPERM)
            _exit(12);
        if (socket(AF_INET, SOCK_STREAM, 0) >= 0 || errno != EPERM)
            _exit(13);
        if (write(other[1], "x", 1) >= 0 || errno != EPERM)
            _exit(14);
        if (write(channel[1], "ok", 2) != 2)
            _exit(15);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    char answer[2] = {};
    EXPECT_EQ(read(channel[0], answer, 2), 2);
    EXPECT_EQ(std::string_view(answer, 2), "ok");
}

class ArchiveReaderTest : public MpqTest {};

TEST_F(ArchiveReaderTest, TheReaderIsLockedDownOnceItHasOpenedTheArchives)
{
    add("common.MPQ", {{"a", "sound"}});
    open();
    const pid_t reader = RunningReader();
    ASSERT_NE(reader, 0);
    EXPECT_EQ(StatusLine(reader, "Seccomp:"), "Seccomp:\t0");
    EXPECT_EQ(Content("a"), "sound");
    EXPECT_EQ(StatusLine(reader, "Seccomp:"), "Seccomp:\t2");

    // Another archive is opened in a reader of its own, which has the first open too.
    add("patch.MPQ", {{"b", "patch"}});
    MPQArchive later(archivePaths.back(), {});
    later.enlist();
    EXPECT_EQ(Content("b"), "patch");
    EXPECT_EQ(Content("a"), "sound");
    EXPECT_NE(RunningReader(), reader);
}

TEST_F(ArchiveReaderTest, AFileThatEndsTheReaderIsRefusedForTheRunAndTheRestIsRead)
{
    const fs::path path = add("common.MPQ", {{"long", std::string(3000, 'a')}, {"b", "sound"}});
    add("patch.MPQ", {{"c", "patch"}});
    open();
    const std::optional<ArchivedFile> found = FindFile(openArchives, "long");
    ASSERT_TRUE(found);

    // As a fault in StormLib would end it, while it reads that file.
    const pid_t reader = RunningReader();
    ASSERT_NE(reader, 0);
    kill(reader, SIGSEGV);
    // It stays a zombie until the program hears of its end.
    while (StatusLine(reader, "State:").find('Z') == std::string::npos)
        std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(found->read());
    // The sanitizers' runtime reports the fault and ends it with a status of its own.
    EXPECT_THAT(log.text,
                testing::ContainsRegex("Error: the archive reader ended (by signal 11|with "
                                       "status 1) while reading long from"));
    EXPECT_THAT(log.text, HasSubstr("while reading long from " + path.string()));
    EXPECT_EQ(Content("long"), "");
    EXPECT_THAT(log.text, HasSubstr("Could not read long from " + path.string()));

    EXPECT_EQ(Content("b"), "sound");
    EXPECT_EQ(Content("c"), "patch");
    EXPECT_NE(RunningReader(), reader);
    EXPECT_EQ(Content("long"), "");
    EXPECT_EQ(Count(log.textSoFar(), "the archive reader ended"), 1u);
}

TEST_F(ArchiveReaderTest, AnUpdateThatEndsTheReaderIsLeftOutOfEveryArchive)
{
    // StormLib asserts, as it opens it, that its (signature) has the flag of a file that exists.
    add("korvessa-update-2.MPQ", {{"base\\b", "second"}});
    const fs::path damaged = archivePaths.emplace_back(folder / "korvessa-update-1.MPQ");
    fs::copy_file(fs::path(ARCHIVE_FIXTURES) / "inside/signature-without-exists-flag.MPQ", damaged);
    const fs::path common = add("common.MPQ", {{"a", "old"}, {"b", "old"}});
    const fs::path patch = add("patch.MPQ", {{"c", "patch"}});
    open();

    EXPECT_EQ(Content("a"), "old");
    EXPECT_EQ(Content("b"), "second");
    EXPECT_EQ(Content("c"), "patch");
    EXPECT_THAT(log.text, HasSubstr("Error opening archive " + damaged.string()));
    EXPECT_EQ(Count(log.textSoFar(), "the archive reader ended"), 1u);
    EXPECT_THAT(log.text, Not(HasSubstr("patch " + damaged.string() + " on " + patch.string())));
}

/// The whole file, as StormLib reads it.
std::string ReadWithStormLib(const fs::path& path, const char* name)
{
    HANDLE archive = nullptr, file = nullptr;
    std::string content(1 << 20, '\0');
    DWORD read = 0;
    const bool done = SFileOpenArchive(path.c_str(), 0, ArchiveOpenFlags, &archive) &&
                      SFileOpenFileEx(archive, name, SFILE_OPEN_FROM_MPQ, &file) &&
                      SFileReadFile(file, content.data(), content.size(), &read, nullptr);
    SFileCloseFile(file);
    SFileCloseArchive(archive);
    content.resize(done || GetLastError() == ERROR_HANDLE_EOF ? read : 0);
    return content;
}

/// An archive whose list file's first sector holds the start of a bzip2 stream and not its end:
/// StormLib asks for the rest of it for ever.
void WriteWithEndlessListFile(const fs::path& path, sample::Files files)
{
    // Long enough for sectors of its own.
    for (const auto& [name, text] : ManyFiles())
        files[name] = ToBytes(text);
    sample::WriteArchive(path, files);
    constexpr std::size_t SectorSize = 4096;
    std::string names = ReadWithStormLib(path, LISTFILE_NAME);
    ASSERT_GT(names.size(), SectorSize);
    std::string stream(2 * SectorSize, '\0');
    int length = static_cast<int>(stream.size());
    ASSERT_TRUE(SCompCompress(stream.data(), &length, names.data(), SectorSize,
                              MPQ_COMPRESSION_BZIP2, 0, 0));

    std::string content = ReadText(path);
    const std::size_t table = sample::StoredExtentOf(path, LISTFILE_NAME).position;
    ByteReader offsets(AsBytes(content).subspan(table));
    const auto first = offsets.at<std::uint32_t>(0);
    const auto room = std::min<std::uint32_t>(offsets.at<std::uint32_t>(4) - first, length - 8);
    content.replace(table + first, room, stream, 0, room);
    const std::uint32_t end = first + room;
    content.replace(table + 4, sizeof(end), reinterpret_cast<const char*>(&end), sizeof(end));
    WriteFile(path, std::string_view(content));
}

TEST_F(ArchiveReaderTest, AListFileOnWhichStormLibWouldLoopIsRefusedBeforeItReadsIt)
{
    // Were StormLib given it, the reader would be ended at its deadline.
    const auto deadline = Override(archiveReaderProgram.deadline, 2s);
    const fs::path update = archivePaths.emplace_back(folder / "korvessa-update-1.MPQ");
    WriteWithEndlessListFile(update, {{"base\\a", ToBytes("updated")}});
    const fs::path game = archivePaths.emplace_back(folder / "patch.MPQ");
    WriteWithEndlessListFile(game, {{"b", ToBytes("listed")}});
    add("common.MPQ", {{"a", "sound"}, {"c", "sound"}});
    open();

    EXPECT_EQ(Content("a"), "sound");
    EXPECT_EQ(Content("b"), "listed");
    EXPECT_EQ(Content("c"), "sound");
    EXPECT_TRUE(archives[1]->listedNames().empty());
    EXPECT_THAT(log.text,
                HasSubstr("Error opening archive " + update.string() + ", error #: 0x3EC"));
    EXPECT_THAT(log.text, HasSubstr("(listfile) in " + game.string() + " is damaged"));
    EXPECT_THAT(log.text, Not(HasSubstr("the archive reader")));
}

TEST_F(ArchiveReaderTest, AnArchiveIsRefusedWhenItsReaderHangsOrCannotStart)
{
    const fs::path hanging =
        folder.write("hanging", std::string_view("#!/bin/sh\nexec sleep 600\n"));
    fs::permissions(hanging, fs::perms::owner_exec, fs::perm_options::add);
    const fs::path missing = folder / "missing";
    const ReaderProgram programs[] = {{hanging, 300ms}, {missing, 5s}};

    for (const ReaderProgram& program : programs) {
        const auto reader = Override(archiveReaderProgram, program);
        archivePaths.clear();
        const fs::path path = add(program.path.filename().string() + ".MPQ", {{"a", "sound"}});
        const auto start = std::chrono::steady_clock::now();
        ArchivesAhead opening({});
        archives = opening.take();

        EXPECT_LT(std::chrono::steady_clock::now() - start, 20s) << program.path;
        EXPECT_TRUE(openArchives.empty()) << program.path;
        EXPECT_THAT(log.text, HasSubstr("Error opening archive " + path.string()));
        // Killed and reaped: no child is left, running or ended.
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << program.path;
    }
    EXPECT_THAT(log.text, HasSubstr("did not answer within 300 ms"));
    EXPECT_THAT(log.text, HasSubstr("Error: could not start " + missing.string() +
                                    ": No such file or directory"));
}

/// A message of the reader's, and its bytes.
std::string Said(reader::Answer kind, std::uint64_t code, std::string_view bytes = {})
{
    const reader::Message message{.kind = static_cast<std::uint32_t>(kind),
                                  .code = static_cast<std::uint32_t>(code),
                                  .length = bytes.size()};
    return std::string(reinterpret_cast<const char*>(&message), sizeof(message)) +
           std::string(bytes);
}

// What the reader says is held to what the request may be answered with before the program takes
// room for it: a reader that a fault in StormLib has taken over can make the program take no more,
// nor keep a file that it did not finish.
TEST_F(ArchiveReaderTest, AnAnswerBeyondWhatItsRequestMayBeGivenIsRefused)
{
    using reader::Answer;
    const struct {
        const char* what;
        std::string answer;
    } cases[] = {
        {"a file larger than any may be", Said(Answer::Piece, reader::LargestFile + 1, "ab")},
        {"pieces longer than their file", Said(Answer::Piece, 4, "abcdef")},
        {"pieces of two sizes", Said(Answer::Piece, 4, "ab") + Said(Answer::Piece, 3, "c")},
        {"a file ended before its last piece",
         Said(Answer::Piece, 8, "abcd") + Said(Answer::Done, 0)},
    };
    for (const auto& [what, answer] : cases) {
        SCOPED_TRACE(what);
        // It opens anything, then answers the read with `answer`, whatever is asked.
        folder.write("answers", Said(Answer::Done, 0) + answer);
        const fs::path program =
            folder.write("reader", fmt::format("#!/bin/sh\ncat '{}' >&3\nexec sleep 600\n",
                                               (folder / "answers").string()));
        fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
        const auto reader = Override(archiveReaderProgram, ReaderProgram{program, 5s});

        // A refused file is not asked for again, so each case reads from an archive of its own.
        const fs::path archive = folder / fmt::format("{}.MPQ", what);
        ArchiveReader& archives = ArchiveReader::instance();
        ASSERT_EQ(archives.open(1, archive), 0u);
        EXPECT_FALSE(archives.read(1, "a"));
        EXPECT_THAT(log.textSoFar(), HasSubstr("Error: the archive reader was killed while reading "
                                               "a from " +
                                               archive.string()));
        archives.close(1);
    }
}

} // namespace
} // namespace lumbrix::test
