#pragma once

#include "platform/files.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lumbrix {

class MPQArchive;

/// A file inside an archive, found but not read yet. It must not outlive the archive.
class ArchivedFile {
public:
    const MPQArchive& archive() const { return *source; }
    std::size_t size() const { return length; }

    /// The whole file; nothing when it is damaged. What the archive read ahead for this name is
    /// handed over instead, once.
    std::optional<Bytes> read() const;

private:
    friend std::optional<ArchivedFile> FindFile(std::span<const MPQArchive* const> archives,
                                                const std::string& name);
    ArchivedFile(const MPQArchive& archive, std::string name, std::size_t size);

    const MPQArchive* source;
    std::string name;
    std::size_t length;
};

/// The file in the first of the archives that holds it, as the updates leave it.
std::optional<ArchivedFile> FindFile(std::span<const MPQArchive* const> archives,
                                     const std::string& name);

/// An archive whose name begins so is never opened by itself: it patches the others.
inline constexpr std::string_view UpdateArchivePrefix = "korvessa-update-";

/// The update archives among `paths` whose headers are sound, the oldest first. A refusal is
/// logged.
std::vector<fs::path> UsableUpdates(std::span<const fs::path> paths);

/// One of the game's archives, read-only, opened and read in the archive reader. Files are looked
/// for in it from `enlist` until it closes. Until it is enlisted, it may be opened and read on a
/// thread of its own.
class MPQArchive {
public:
    /// The updates are attached as patches. A failure is logged and leaves `ok` false.
    explicit MPQArchive(fs::path path, std::span<const fs::path> updates);
    MPQArchive(const MPQArchive&) = delete;
    MPQArchive& operator=(const MPQArchive&) = delete;
    ~MPQArchive() { close(); }

    bool ok() const { return isOpen; }
    /// Puts a sound archive last in `openArchives`.
    void enlist();
    void close();

    const fs::path& path() const { return location; }
    /// What the archive reader knows it by.
    std::uint32_t number() const { return id; }

    /// The file as the updates leave it.
    std::optional<ArchivedFile> find(const std::string& name) const;

    /// The names in the archive's own list file, which is read once.
    const std::vector<std::string_view>& listedNames();

    /// Reads the file now, for the first `ArchivedFile::read` of that very name.
    void readAhead(const std::string& name) const;

private:
    friend class ArchivedFile;
    void attach(const fs::path& update);

    fs::path location;
    std::uint32_t id;
    bool isOpen = false;
    Bytes listFile;
    std::optional<std::vector<std::string_view>> names;
    /// Handed over by the reads, which leave the archive as it was otherwise.
    mutable std::map<std::string, Bytes, std::less<>> readAheads;
};

/// The open archives, highest priority first.
inline constinit std::vector<MPQArchive*> openArchives;

} // namespace lumbrix
