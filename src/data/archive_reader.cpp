/*
 * Has a separate process read the archives, so that a file which crashes or hangs the reader costs
 * only that process. The public methods take the mutex, turn down what has ended a reader before,
 * and pass their request to ask(), which starts a reader if need be, sends the request and
 * collects the answer. `opened` records the archives and their updates, from which start() brings
 * a new process to the same state. An archive must therefore be opened before anything is attached
 * to it or read from it.
 */
#include "data/archive_reader.h"

#include "data/archive_reader/protocol.h"
#include "platform/log.h"
#include "platform/text.h"

#include <StormLib.h>

#include <cstring>

namespace lumbrix {
namespace {

using reader::Message;
using reader::Request;
using Clock = ChildProcess::Clock;

/// A request's or an answer's kind, as a message carries it.
template <class Enumeration>
constexpr std::uint32_t Kind(Enumeration kind)
{
    return static_cast<std::uint32_t>(kind);
}

/// The largest file that a request of that kind may be answered with.
std::size_t LongestAnswer(std::uint32_t request)
{
    // Caps the size that receive() will allocate on the word of the other process.
    if (request == Kind(Request::Read))
        return reader::LargestFile;
    if (request == Kind(Request::List))
        return reader::LargestListFile;
    return reader::LongestText;
}

void Append(Bytes& bytes, std::uint32_t number)
{
    const auto* first = reinterpret_cast<const std::uint8_t*>(&number);
    bytes.insert(bytes.end(), first, first + sizeof(number));
}

void Append(Bytes& bytes, std::string_view text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
}

} // namespace

ReaderProgram archiveReaderProgram{ExecutableFolder() / reader::ReaderName,
                                   std::chrono::seconds(5)};

ArchiveReader& ArchiveReader::instance()
{
    static ArchiveReader reader;
    return reader;
}

// Nothing means that the reader failed on this very request and was ended, so callers note the
// archive or name as broken. A reader that could not be started gives a `Missing` reply instead,
// which marks nothing. The caller holds the mutex. start() comes back here through reopen(), with
// a new process and `locked` cleared.
std::optional<ArchiveReader::Reply> ArchiveReader::ask(std::uint32_t kind, std::uint32_t code,
                                                       ByteView text, std::string_view what)
{
    const bool opening = kind == Kind(Request::Open) || kind == Kind(Request::Attach);
    // A reader that has read a file can open no more, so the archives open afresh in another.
    if (opening && locked)
        process.end();
    // That is no fault of the archive's: it is only logged.
    if (!process.running() && !start())
        return Reply{Kind(reader::Answer::Missing), ERROR_CAN_NOT_COMPLETE};
    // Open, Attach and Close leave the reader able to open more; any other request, a Find
    // included, locks it until start() replaces it.
    locked = locked || (!opening && kind != Kind(Request::Close));

    // One deadline covers the sending and every piece of the answer. It is set after start(), so
    // the time spent on reopening archives does not count against the request.
    const Clock::time_point until = Clock::now() + archiveReaderProgram.deadline;
    Message message{.kind = kind, .code = code, .length = text.size()};
    // Sent whole, the request wakes the reader once.
    Bytes request(sizeof(message));
    std::memcpy(request.data(), &message, sizeof(message));
    request.insert(request.end(), text.begin(), text.end());
    Reply answer{};
    if (process.send(request, until) && receive(kind, until, answer))
        return answer;
    // Taken before end(), whose own waiting could make a crash look like a late answer.
    const bool late = Clock::now() >= until;
    const std::string ending = process.end(std::chrono::milliseconds(100));
    if (late)
        Log("Error: the archive reader did not answer within {} ms while {}, and was ended",
            archiveReaderProgram.deadline.count(), what);
    else
        Log("Error: the archive reader {} while {}", ending, what);
    return std::nullopt;
}

// An answer is any number of pieces and then one closing message. Each piece gives the size of the
// whole in `code` and its own share in `length`: 10 bytes may come as 6 and 4, both with code 10,
// and `filled` goes from 0 to 6 to 10. False means a broken exchange, after which ask() ends the
// process.
bool ArchiveReader::receive(std::uint32_t request, Clock::time_point until, Reply& answer)
{
    Message message{};
    const auto next = [&] {
        return process.receive({reinterpret_cast<std::uint8_t*>(&message), sizeof(message)}, until);
    };
    std::optional<Bytes> content;
    std::size_t filled = 0;
    for (;;) {
        if (!next())
            return false;
        if (message.kind != Kind(reader::Answer::Piece))
            break;
        // Room is taken once, at the size that the first piece gives.
        if (!content && message.code <= LongestAnswer(request))
            content.emplace(message.code);
        // `content` is still unset if the first piece announced too large a size. `filled` never
        // exceeds the size, so the subtraction cannot wrap.
        if (!content || message.code != content->size() ||
            message.length > content->size() - filled ||
            !process.receive(std::span(*content).subspan(filled, message.length), until))
            return false;
        filled += message.length;
    }
    if (message.length > reader::LongestText)
        return false;
    answer = {message.kind, message.code, Bytes(message.length)};
    if (!process.receive(answer.bytes, until))
        return false;
    // Pieces count only if the closing message is `Done`; they must then fill the announced size
    // exactly, with no closing text beside them. Under another kind they are dropped and the text
    // is kept.
    if (content && answer.kind == Kind(reader::Answer::Done)) {
        if (filled != content->size() || !answer.bytes.empty())
            return false;
        answer.bytes = std::move(*content);
    }
    return true;
}

// Each round launches a process and repeats all that `opened` records. An archive or update that
// ends the reader is dropped by refuse(), and the next round tries with what is left.
bool ArchiveReader::start()
{
    // After a failed launch, requests are turned down at once for the length of a deadline, rather
    // than each trying a launch of its own.
    if (Clock::now() < startAgain)
        return false;
    for (;;) {
        process = ChildProcess(archiveReaderProgram.path, {},
                               Clock::now() + archiveReaderProgram.deadline);
        locked = false;
        if (!process.running()) {
            startAgain = Clock::now() + archiveReaderProgram.deadline;
            return false;
        }
        for (auto archive = opened.begin(); archive != opened.end() && process.running();) {
            const std::uint32_t number = archive->first;
            // A copy, since refuse() may erase the entry while the path is still in use.
            const fs::path path = archive->second.path;
            const std::optional<unsigned> error = reopen(number, path);
            // The reader has ended and refuse() has erased this entry, so the iterator must not be
            // touched again.
            if (!error)
                break;
            // Here the reader lives on and merely reported an error. The archive is forgotten but
            // not marked as broken, so open() may try it again.
            if (*error != 0) {
                Log("Error opening archive {}, error #: 0x{:X}", path.string(), *error);
                archive = opened.erase(archive);
                continue;
            }
            // A reader that ends on an update forgets it in every archive.
            const auto patches = archive->second.patches;
            for (const auto& [update, prefix] : patches) {
                // Stops only when the reader has ended. An error code leaves the update on record,
                // to be tried again with the next reader.
                if (!reattach(number, update, prefix))
                    break;
            }
            ++archive;
        }
        if (process.running())
            return true;
    }
}

std::optional<unsigned> ArchiveReader::reopen(std::uint32_t number, const fs::path& path)
{
    const std::string what = "opening " + path.string();
    return opening(Request::Open, number, AsBytes(path.native()), path, what);
}

// The zero byte marks where the prefix ends and the update's path begins.
std::optional<unsigned> ArchiveReader::reattach(std::uint32_t number, const fs::path& update,
                                                const std::string& prefix)
{
    Bytes text;
    Append(text, prefix);
    text.push_back(0);
    Append(text, update.native());
    const std::string what =
        fmt::format("attaching {} to {}", update.string(), pathOf(number).string());
    return opening(Request::Attach, number, text, update, what);
}

// Gives 0 for success, the reader's error code for a refusal, and nothing when the reader ended,
// in which case `path` has been marked as broken.
std::optional<unsigned> ArchiveReader::opening(reader::Request kind, std::uint32_t number,
                                               ByteView text, const fs::path& path,
                                               const std::string& what)
{
    const std::optional<Reply> answer = ask(Kind(kind), number, text, what);
    if (!answer) {
        refuse(path);
        return std::nullopt;
    }
    return answer->kind == Kind(reader::Answer::Done) ? 0 : answer->code;
}

// The path may be in use as an archive, as an update or as both, so it is removed from both
// places. It must not refer into `opened`, whose entries are erased while it is still being
// compared.
void ArchiveReader::refuse(const fs::path& path)
{
    brokenArchives.insert(path);
    std::erase_if(opened, [&](const auto& archive) { return archive.second.path == path; });
    for (auto& [number, archive] : opened)
        std::erase_if(archive.patches, [&](const auto& patch) { return patch.first == path; });
}

const fs::path& ArchiveReader::pathOf(std::uint32_t number) const
{
    static const fs::path none;
    const auto archive = opened.find(number);
    return archive != opened.end() ? archive->second.path : none;
}

unsigned ArchiveReader::open(std::uint32_t number, const fs::path& path)
{
    const std::scoped_lock lock(mutex);
    if (brokenArchives.contains(path))
        return ERROR_FILE_CORRUPT;
    const std::optional<unsigned> error = reopen(number, path);
    // Recorded only now, so that a restart within reopen() does not open it as well. An empty
    // result is not equal to 0 and records nothing.
    if (error == 0u)
        opened[number] = {path, {}};
    return error.value_or(ERROR_FILE_CORRUPT);
}

unsigned ArchiveReader::attach(std::uint32_t number, const fs::path& update,
                               const std::string& prefix)
{
    const std::scoped_lock lock(mutex);
    if (brokenArchives.contains(update) || !opened.contains(number))
        return ERROR_FILE_CORRUPT;
    const std::optional<unsigned> error = reattach(number, update, prefix);
    // Kept in the order of attaching, which start() repeats.
    if (error == 0u)
        opened[number].patches.emplace_back(update, prefix);
    return error.value_or(ERROR_FILE_CORRUPT);
}

void ArchiveReader::close(std::uint32_t number)
{
    const std::scoped_lock lock(mutex);
    // Without a running process the erasure is enough, as the next one opens only what is on
    // record.
    if (opened.erase(number) > 0 && process.running())
        ask(Kind(Request::Close), number, {}, "closing an archive");
}

std::optional<ArchiveReader::Location> ArchiveReader::find(std::string_view name,
                                                           std::span<const std::uint32_t> numbers)
{
    const std::scoped_lock lock(mutex);
    const std::string key = ToLower(name);
    if (numbers.empty() || name.size() > reader::LongestName || brokenNames.contains(key))
        return std::nullopt;
    // The numbers come first, four bytes each, and their count goes in the message's code: with
    // three of them the name begins at byte 12.
    Bytes text;
    for (const std::uint32_t number : numbers)
        Append(text, number);
    Append(text, name);
    const std::optional<Reply> answer =
        ask(Kind(Request::Find), numbers.size(), text, fmt::format("looking for {}", name));
    if (!answer) {
        // The request covered several archives, so the name is given up for all of them.
        brokenNames.insert(key);
        return std::nullopt;
    }
    reader::Found found{};
    if (answer->kind != Kind(reader::Answer::Done) || answer->bytes.size() != sizeof(found))
        return std::nullopt;
    std::memcpy(&found, answer->bytes.data(), sizeof(found));
    // The index is a position in `numbers`, not an archive's number, and comes from the other
    // process, so it is checked before a caller can use it.
    if (found.index >= numbers.size())
        return std::nullopt;
    return Location{found.index, found.size};
}

std::optional<Bytes> ArchiveReader::read(std::uint32_t number, std::string_view name)
{
    const std::scoped_lock lock(mutex);
    const fs::path& archive = pathOf(number);
    // The archive is part of the key, so a file that ends the reader in one archive can still be
    // read from another.
    const std::pair key(archive, ToLower(name));
    if (archive.empty() || name.size() > reader::LongestName || brokenFiles.contains(key))
        return std::nullopt;
    // The list file has a request of its own, with a size limit of its own, and needs no name
    // sent.
    const bool isList = name == LISTFILE_NAME;
    std::optional<Reply> answer = ask(Kind(isList ? Request::List : Request::Read), number,
                                      isList ? ByteView() : AsBytes(name),
                                      fmt::format("reading {} from {}", name, archive.string()));
    if (!answer) {
        brokenFiles.insert(key);
        return std::nullopt;
    }
    if (answer->kind == Kind(reader::Answer::Done))
        return std::move(answer->bytes);
    // Only damage is logged; other refusals just give nothing.
    if (answer->kind == Kind(reader::Answer::Damaged))
        Log("Error: {} in {} is damaged: {}", name, archive.string(), AsText(answer->bytes));
    return std::nullopt;
}

std::optional<Bytes> ArchiveReader::listFile(std::uint32_t number)
{
    return read(number, LISTFILE_NAME);
}

} // namespace lumbrix
