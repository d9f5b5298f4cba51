// lumbrix-archive-reader: opens the game's archives and serves their files to the program that
// started it, over the channel on descriptor 3 (see protocol.h). StormLib trusts every byte of an
// archive, so it runs here, where an abort, a fault, a loop without end or a huge allocation ends
// this process and not the program, which then starts another. Once the archives are open, the
// reader is locked down: it can open no file and start no program.

#include "data/archive_flags.h"
#include "data/archive_reader/file_reading.h"
#include "data/archive_reader/lockdown.h"
#include "data/archive_reader/protocol.h"
#include "platform/child_parent.h"
#include "platform/descriptor_limit.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumbrix::reader {
namespace {

/// More archives than any installation has, each a number in a request.
constexpr std::size_t MostArchives = 4096;

/// Room for what the reader holds besides a file: the tables of every archive and update.
constexpr rlim_t MemoryBound = 4 * LargestFile;

bool ReadAll(int channel, void* destination, std::size_t count)
{
    auto* place = static_cast<char*>(destination);
    while (count > 0) {
        const ssize_t received = ::read(channel, place, count);
        if (received <= 0 && !(received < 0 && errno == EINTR))
            return false;
        place += std::max<ssize_t>(received, 0);
        count -= static_cast<std::size_t>(std::max<ssize_t>(received, 0));
    }
    return true;
}

/// In one call where the channel has room: an answer that arrives whole wakes the program once.
void WriteAll(int channel, std::span<iovec> parts)
{
    while (!parts.empty()) {
        const ssize_t sent = ::writev(channel, parts.data(), static_cast<int>(parts.size()));
        if (sent < 0 && errno != EINTR)
            _exit(EXIT_FAILURE);
        auto left = static_cast<std::size_t>(std::max<ssize_t>(sent, 0));
        for (; !parts.empty() && left >= parts.front().iov_len; parts = parts.subspan(1))
            left -= parts.front().iov_len;
        if (!parts.empty()) {
            parts.front().iov_base = static_cast<char*>(parts.front().iov_base) + left;
            parts.front().iov_len -= left;
        }
    }
}

/// An archive's file, and StormLib's handle of it.
struct OpenFile {
    HANDLE mpq = nullptr;
    int descriptor = -1;

    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile()
    {
        SFileCloseArchive(mpq);
        close(descriptor);
    }

    /// 0, or the error code. A FIFO or a device would keep the reader waiting.
    unsigned open(const std::string& path)
    {
        descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat status {};
        if (descriptor < 0 || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
            return descriptor < 0 ? errno : EINVAL;
        return SFileOpenArchive(path.c_str(), 0, ArchiveOpenFlags, &mpq) ? 0 : GetLastError();
    }
};

/// StormLib reads an update's list file as it attaches it, trusting every byte: a damaged sector
/// may make it loop for ever. So the reader's own reading tries the list file first.
bool HasSoundListFile(const OpenFile& update)
{
    HANDLE file = nullptr;
    if (!SFileOpenFileEx(update.mpq, LISTFILE_NAME, SFILE_OPEN_FROM_MPQ, &file))
        return true;
    const bool sound = ArchiveFiles(update.mpq, update.descriptor)
                           .read(file, LargestListFile, [](ByteView) {})
                           .empty();
    SFileCloseFile(file);
    return sound;
}

struct Archive {
    OpenFile file;
    /// As attached, each opened alone as well, so that its patches can be read as they lie.
    std::vector<Update> updates;
    /// Made once the archive is complete, at the lockdown.
    std::unique_ptr<ArchiveFiles> files;
};

class Reader {
public:
    explicit Reader(int channel) : channel(channel) {}

    /// Answers requests until the program closes the channel.
    void serve()
    {
        Message request{};
        std::string text;
        while (ReadAll(channel, &request, sizeof(request))) {
            if (request.length > LongestText + MostArchives * sizeof(std::uint32_t))
                return;
            text.resize(request.length);
            if (!ReadAll(channel, text.data(), text.size()))
                return;
            answer(static_cast<Request>(request.kind), request.code, text);
        }
    }

private:
    void answer(Request kind, std::uint32_t number, const std::string& text)
    {
        if (kind == Request::Open || kind == Request::Attach) {
            // After the lockdown, nothing more can be opened.
            if (locked)
                return send(Answer::Missing, ERROR_ACCESS_DENIED);
            return kind == Request::Open ? open(number, text) : attach(number, text);
        }
        if (kind == Request::Close) {
            archives.erase(number);
            return send(Answer::Done);
        }
        if (!locked)
            lockDown();
        switch (kind) {
        case Request::Find:
            return find(number, text);
        case Request::Read:
            return read(number, text, LargestFile);
        case Request::List:
            return read(number, LISTFILE_NAME, LargestListFile);
        default:
            _exit(EXIT_FAILURE);
        }
    }

    void lockDown()
    {
        for (auto& [number, archive] : archives) {
            archive->files = std::make_unique<ArchiveFiles>(
                archive->file.mpq, archive->file.descriptor, archive->updates);
        }
        if (!LockDown(channel))
            _exit(EXIT_FAILURE);
        locked = true;
    }

    void open(std::uint32_t number, const std::string& path)
    {
        auto archive = std::make_unique<Archive>();
        if (const unsigned error = archive->file.open(path); error != 0)
            return send(Answer::Missing, error);
        archives[number] = std::move(archive);
        send(Answer::Done);
    }

    void attach(std::uint32_t number, std::string_view text)
    {
        const std::size_t split = text.find('\0');
        const auto archive = archives.find(number);
        if (archive == archives.end() || split == std::string_view::npos || split > LongestPrefix)
            return send(Answer::Missing, ERROR_INVALID_PARAMETER);
        const std::string prefix(text.substr(0, split)), path(text.substr(split + 1));
        OpenFile& alone = updates[path];
        if (alone.mpq == nullptr) {
            unsigned error = alone.open(path);
            if (error == 0 && !HasSoundListFile(alone))
                error = ERROR_FILE_CORRUPT;
            if (error != 0) {
                updates.erase(path);
                return send(Answer::Missing, error);
            }
        }
        if (!SFileOpenPatchArchive(archive->second->file.mpq, path.c_str(), prefix.c_str(), 0))
            return send(Answer::Missing, GetLastError());
        std::vector<Update>& attached = archive->second->updates;
        const auto update = std::ranges::find(attached, path, &Update::path);
        if (update != attached.end())
            update->prefixes.push_back(prefix);
        else
            attached.push_back({path, {prefix}, alone.mpq, alone.descriptor});
        send(Answer::Done);
    }

    /// The file opened in the archive, or null.
    HANDLE openFile(std::uint32_t number, const std::string& name) const
    {
        const auto archive = archives.find(number);
        HANDLE file = nullptr;
        if (archive == archives.end() || name.size() > LongestName ||
            !SFileOpenFileEx(archive->second->file.mpq, name.c_str(), SFILE_OPEN_FROM_MPQ, &file))
            return nullptr;
        return file;
    }

    void find(std::uint32_t count, std::string_view text)
    {
        const std::size_t numbers = std::size_t{count} * sizeof(std::uint32_t);
        if (numbers > text.size())
            _exit(EXIT_FAILURE);
        const std::string name(text.substr(numbers));
        for (std::uint32_t index = 0; index < count; ++index) {
            std::uint32_t number = 0;
            std::memcpy(&number, text.data() + index * sizeof(number), sizeof(number));
            if (HANDLE file = openFile(number, name)) {
                const DWORD size = SFileGetFileSize(file, nullptr);
                SFileCloseFile(file);
                const Found found{.index = index, .size = size == SFILE_INVALID_SIZE ? 0 : size};
                return send(Answer::Done, 0, &found, sizeof(found));
            }
        }
        send(Answer::Missing, ERROR_FILE_NOT_FOUND);
    }

    void read(std::uint32_t number, const std::string& name, std::size_t bound)
    {
        HANDLE file = openFile(number, name);
        if (file == nullptr)
            return send(Answer::Missing, ERROR_FILE_NOT_FOUND);
        // Sent as it is read, so that no more than a piece of it is held here.
        const DWORD size = SFileGetFileSize(file, nullptr);
        const std::string damage =
            archives.at(number)->files->read(file, bound, [&](ByteView piece) {
                send(Answer::Piece, size, piece.data(), piece.size());
            });
        SFileCloseFile(file);
        if (!damage.empty())
            return send(Answer::Damaged, 0, damage.data(), damage.size());
        send(Answer::Done);
    }

    void send(Answer kind, std::uint32_t code = 0, const void* bytes = nullptr,
              std::size_t length = 0) const
    {
        Message message{.kind = static_cast<std::uint32_t>(kind), .code = code, .length = length};
        std::array parts{iovec{&message, sizeof(message)}, iovec{const_cast<void*>(bytes), length}};
        WriteAll(channel, parts);
    }

    int channel;
    bool locked = false;
    /// Each update opened alone, once for all the archives that it patches. They outlive these.
    std::map<std::string, OpenFile> updates;
    std::map<std::uint32_t, std::unique_ptr<Archive>> archives;
};

/// Whether the address sanitizer's runtime is in; GCC and Clang say so in their own ways.
constexpr bool UnderAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
    return __has_feature(address_sanitizer);
#else
    return false;
#endif
}

/// An allocation that a damaged archive makes StormLib ask for fails, rather than take the
/// machine's memory. The sanitizers' runtime maps far more than this for itself, unused.
void BoundMemory()
{
    if (UnderAddressSanitizer())
        return;
    const rlimit bound{MemoryBound, MemoryBound};
    setrlimit(RLIMIT_DATA, &bound);
}

} // namespace
} // namespace lumbrix::reader

int main(int argc, char** /*argv*/)
{
    if (!lumbrix::TiedToParent() || argc != 1)
        return EXIT_FAILURE;
    // A crash ends one request, and is worth no core file.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // A game of many updates opens each of them once for every archive it patches.
    lumbrix::RaiseDescriptorLimit();
    lumbrix::reader::BoundMemory();
    lumbrix::reader::Reader(lumbrix::ChildChannel).serve();
    // Whatever StormLib left open or allocated is no concern once the program has gone.
    _exit(EXIT_SUCCESS);
}
