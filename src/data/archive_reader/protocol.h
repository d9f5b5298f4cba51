#pragma once

// What the program and its archive reader say to each other over the reader's channel. Each
// message is a `Message` and then `length` bytes. Both sides run on one machine, from one build.

#include <cstddef>
#include <cstdint>

namespace lumbrix::reader {

/// The program that opens and reads the archives, beside every program that uses them.
inline constexpr const char* ReaderName = "lumbrix-archive-reader";

/// No file of the game comes near this: the largest, a texture of 4096 x 4096 pixels, is 64 MiB
/// uncompressed. What claims more is damaged, and a reader that served it would hold it twice.
inline constexpr std::size_t LargestFile = std::size_t{256} << 20;

/// As StormLib refuses a larger list file itself.
inline constexpr std::size_t LargestListFile = std::size_t{64} << 20;

/// A path, and a request's text, are no longer; StormLib copies a path into such room.
inline constexpr std::size_t LongestText = 1024;

/// StormLib copies a name behind an update's prefix into 260 bytes, unchecked, so no longer name
/// is looked for, nor a longer prefix attached.
inline constexpr std::size_t LongestPrefix = 32;
inline constexpr std::size_t LongestName = 260 - LongestPrefix - 1;

enum class Request : std::uint32_t {
    /// `archive` is the number the program gives it; the text is its path.
    Open = 1,
    /// The text is the prefix, a null, and the update's path.
    Attach,
    /// The text is a name; `archive` is a count of archive numbers, each a uint32_t, that follow
    /// the text, a null between. The answer names the first of them that holds the name.
    Find,
    /// The file of that name, as the updates leave it: its pieces, then `Done` or `Damaged`.
    Read,
    /// The archive's own list file, as a read answers.
    List,
    Close,
};

enum class Answer : std::uint32_t {
    Done,
    /// The name is held nowhere, or an archive or update could not be opened; `code` is the error.
    Missing,
    /// The bytes are a text that says what is damaged. Pieces sent before it are no file's.
    Damaged,
    /// The bytes are the next of a file, as they are read; `code` is the whole file's size.
    Piece,
};

struct Message {
    std::uint32_t kind;
    /// The archive's number in a request; the error code, the archive's index or a file's size in
    /// an answer.
    std::uint32_t code;
    std::uint64_t length;
};

/// What `Find` answers with when it is `Done`.
struct Found {
    std::uint32_t index;
    std::uint32_t pad;
    std::uint64_t size;
};

} // namespace lumbrix::reader
