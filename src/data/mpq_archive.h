#pragma once

#include "platform/files.h"

#include <memory>
#include <string>

namespace lumbrix {

class MPQArchive;

/// A file inside an archive, found but not read yet. It must not outlive the archive.
class ArchivedFile {
public:
    const MPQArchive& archive() const { return *source; }
    std::size_t size() const;

    /// Fills all of `destination` from the start of the file; false when the archive is damaged.
    bool read(std::span<std::uint8_t> destination) const;

private:
    friend class MPQArchive;
    ArchivedFile(const MPQArchive& archive, void* stormFile);

    const MPQArchive* source;
    std::unique_ptr<void, bool (*)(void*)> handle;
};

/// An archive whose name begins so is never opened by itself: it patches the others.
inline constexpr std::string_view UpdateArchivePrefix = "korvessa-update-";

/// The update archives of `archivePaths` that are safe to attach, the oldest first.
std::vector<fs::path> UsableUpdates();

/// One of the game's archives, read-only. It stands in `openArchives` for as long as it is open.
class MPQArchive {
public:
    /// A failure is logged and leaves `ok` false.
    explicit MPQArchive(fs::path path, std::span<const fs::path> updates = UsableUpdates());
    MPQArchive(const MPQArchive&) = delete;
    MPQArchive& operator=(const MPQArchive&) = delete;
    ~MPQArchive() { close(); }

    bool ok() const { return mpq != nullptr; }
    void close();

    const fs::path& path() const { return location; }

    /// The file as the updates leave it.
    std::optional<ArchivedFile> find(const std::string& name) const;

    /// The names in the archive's own list file, which is read once.
    const std::vector<std::string_view>& listedNames();

private:
    void attach(const fs::path& update);

    fs::path location;
    void* mpq = nullptr;
    Bytes listFile;
    std::optional<std::vector<std::string_view>> names;
};

/// The open archives, highest priority first.
inline constinit std::vector<MPQArchive*> openArchives;

} // namespace lumbrix
