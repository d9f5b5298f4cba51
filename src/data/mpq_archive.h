#pragma once

#include "data/archive_header.h"
#include "platform/crash_probe.h"
#include "platform/files.h"

#include <map>
#include <memory>
#include <string>

namespace lumbrix {

class MPQArchive;

/// A file inside an archive, found but not read yet. It must not outlive the archive.
class ArchivedFile {
public:
    const MPQArchive& archive() const { return *source; }
    std::size_t size() const;

    /// The whole file; nothing when the archive is damaged. What the archive read ahead for this
    /// name is handed over instead, once.
    std::optional<Bytes> read() const;

private:
    friend class MPQArchive;
    ArchivedFile(const MPQArchive& archive, std::string name, void* stormFile);

    const MPQArchive* source;
    std::string name;
    std::unique_ptr<void, bool (*)(void*)> handle;
};

/// An archive whose name begins so is never opened by itself: it patches the others.
inline constexpr std::string_view UpdateArchivePrefix = "korvessa-update-";

/// The program, built beside every program that opens archives, that tries out an archive whose
/// header is not of the plain kind before it is opened here.
inline constexpr const char* ArchiveProbeName = "lumbrix-archive-probe";

/// Where that program is and how long it may take. An archive that it fails on is not opened.
extern CrashProbe archiveProbe;

/// The checks of the archives that StormLib may open: each header is read and checked here, and an
/// archive whose header is not of the plain kind is also tried out by the probe, as it will be
/// opened. The trials are started at once, as many as the process limit allows, before any
/// archive is opened: each takes as long as a process's start.
class ArchiveTrials {
public:
    /// Names each archive in the log before its header is read.
    explicit ArchiveTrials(std::span<const fs::path> paths);

    /// Whether StormLib may open the archive, checked now when it was not given at construction.
    /// A refusal is logged.
    bool safe(const fs::path& path);

private:
    /// The verdict on the header, which is read once.
    const HeaderVerdict& check(const fs::path& path);

    std::map<fs::path, HeaderVerdict> headers;
    CrashTrials running;
};

/// The update archives among `paths` that are safe to attach, the oldest first.
std::vector<fs::path> UsableUpdates(std::span<const fs::path> paths, ArchiveTrials& trials);

/// One of the game's archives, read-only. Files are looked for in it from `enlist` until it closes.
/// Until it is enlisted, it may be opened and read on a thread of its own.
class MPQArchive {
public:
    /// A failure is logged and leaves `ok` false.
    explicit MPQArchive(fs::path path, std::span<const fs::path> updates);
    /// Takes the verdict on the archive from `trials`.
    MPQArchive(fs::path path, std::span<const fs::path> updates, ArchiveTrials& trials);
    MPQArchive(const MPQArchive&) = delete;
    MPQArchive& operator=(const MPQArchive&) = delete;
    ~MPQArchive() { close(); }

    bool ok() const { return mpq != nullptr; }
    /// Puts a sound archive last in `openArchives`.
    void enlist();
    void close();

    const fs::path& path() const { return location; }

    /// The file as the updates leave it.
    std::optional<ArchivedFile> find(const std::string& name) const;

    /// The names in the archive's own list file, which is read once.
    const std::vector<std::string_view>& listedNames();

    /// Reads the file now, for the first `ArchivedFile::read` of that very name.
    void readAhead(const std::string& name);

private:
    friend class ArchivedFile;
    void open(std::span<const fs::path> updates, ArchiveTrials& trials);
    void attach(const fs::path& update);

    fs::path location;
    void* mpq = nullptr;
    /// The archive's file, where its own checks read what StormLib would trust.
    int descriptor = -1;
    Bytes listFile;
    std::optional<std::vector<std::string_view>> names;
    /// Handed over by the reads, which leave the archive as it was otherwise.
    mutable std::map<std::string, Bytes, std::less<>> readAheads;
};

/// The open archives, highest priority first.
inline constinit std::vector<MPQArchive*> openArchives;

} // namespace lumbrix
