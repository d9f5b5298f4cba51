#pragma once

#include "data/archive_reader/protocol.h"
#include "platform/child_process.h"
#include "platform/files.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace lumbrix {

/// Where the archive reader is, and how long it may take for a request before it is ended.
struct ReaderProgram {
    fs::path path;
    std::chrono::milliseconds deadline;
};
extern ReaderProgram archiveReaderProgram;

/// The program's side of the archive reader, a process of the program's own in which StormLib
/// opens and reads the archives. A reader that crashes, aborts, or passes a request's deadline is
/// ended, and the next request starts another, which opens the same archives again. What ended one
/// is refused for the rest of the run, with a log line: an archive or update while it was opened,
/// a name while it was looked for, a file while it was read. Any thread may use it.
class ArchiveReader {
public:
    /// The program's one reader.
    static ArchiveReader& instance();

    /// Opens an archive as `number`: 0, or the error code.
    unsigned open(std::uint32_t number, const fs::path& path);
    /// Attaches an update to that archive under the prefix: 0, or the error code.
    unsigned attach(std::uint32_t number, const fs::path& update, const std::string& prefix);
    void close(std::uint32_t number);

    struct Location {
        /// Of the archive in the list given.
        std::size_t index;
        std::size_t size;
    };
    /// The first of the archives that holds the name, as the updates leave it.
    std::optional<Location> find(std::string_view name, std::span<const std::uint32_t> numbers);
    /// The file whole; nothing, logged, when it is damaged.
    std::optional<Bytes> read(std::uint32_t number, std::string_view name);
    /// The archive's own list file; nothing when it has none or it is damaged.
    std::optional<Bytes> listFile(std::uint32_t number);

private:
    struct Opened {
        fs::path path;
        /// Each update with its prefix, in the order attached.
        std::vector<std::pair<fs::path, std::string>> patches;
    };
    struct Reply {
        std::uint32_t kind;
        std::uint32_t code;
        Bytes bytes;
    };

    /// The answer to a request; nothing when the reader ended, which is logged with `what` it was
    /// doing. A reader that cannot be started answers that nothing is there.
    std::optional<Reply> ask(std::uint32_t kind, std::uint32_t code, ByteView text,
                             std::string_view what);
    /// The answer's last message, after the pieces of a file that come before it, which are its
    /// bytes when it is `Done`. False when the reader ended, passed `until`, or said more than a
    /// request of that kind may be answered with.
    bool receive(std::uint32_t request, ChildProcess::Clock::time_point until, Reply& answer);
    /// Starts a reader, with the archives open that were open in the last.
    bool start();
    /// Opens an archive or attaches an update in a reader that has just started. Nothing when the
    /// reader ended.
    std::optional<unsigned> reopen(std::uint32_t number, const fs::path& path);
    std::optional<unsigned> reattach(std::uint32_t number, const fs::path& update,
                                     const std::string& prefix);
    /// Either of them: the error code, or nothing when the reader ended, and `path` is refused.
    std::optional<unsigned> opening(reader::Request kind, std::uint32_t number, ByteView text,
                                    const fs::path& path, const std::string& what);
    /// Forgets an archive or update that ended a reader.
    void refuse(const fs::path& path);
    const fs::path& pathOf(std::uint32_t number) const;

    std::mutex mutex;
    ChildProcess process;
    /// Whether the reader has been asked for a file, after which it can open none.
    bool locked = false;
    /// No reader is started before then, after one could not be.
    ChildProcess::Clock::time_point startAgain;
    std::map<std::uint32_t, Opened> opened;
    std::set<fs::path> brokenArchives;
    /// Names in lower case, and each file with its archive's path.
    std::set<std::string, std::less<>> brokenNames;
    std::set<std::pair<fs::path, std::string>> brokenFiles;
};

} // namespace lumbrix
