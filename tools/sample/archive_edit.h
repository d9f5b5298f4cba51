#pragma once

#include "platform/files.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace lumbrix::sample {

/// A file's entry in an archive's block table.
struct BlockEntry {
    /// From the archive's header.
    std::uint32_t position;
    std::uint32_t storedSize;
    std::uint32_t size;
    /// `MPQ_FILE_…`
    std::uint32_t flags;
};

/// An archive with a header of version 1 or 2 that `WriteArchive` wrote, held to be changed as no
/// writer would: the stored bytes of its files, their sector tables, and their entries in its
/// tables. A file is known by where StormLib finds it as written. `save` writes the changes; a
/// failure throws `FileError`.
class ArchiveEdit {
public:
    explicit ArchiveEdit(fs::path path);
    ArchiveEdit(const ArchiveEdit&) = delete;
    ArchiveEdit& operator=(const ArchiveEdit&) = delete;
    ~ArchiveEdit();

    /// The file's stored bytes, as its entry was written: its sector table and sectors, or its one
    /// unit.
    std::span<std::uint8_t> stored(const std::string& name);
    BlockEntry& block(const std::string& name);
    /// The file's content, as StormLib reads it as written.
    Bytes content(const std::string& name);

    /// The sector table of a packed file, deciphered: the start of each sector within the stored
    /// bytes, then the end of the last, then, with sector checksums, the end of those.
    std::vector<std::uint32_t> sectorTable(const std::string& name);
    void setSectorTable(const std::string& name, std::span<const std::uint32_t> offsets);
    std::size_t sectorCount(const std::string& name);
    /// How much of the file's content the sector holds.
    std::size_t sectorContentSize(const std::string& name, std::size_t index);
    /// A sector as stored, deciphered.
    Bytes sector(const std::string& name, std::size_t index);
    /// Stores `unit` in place of the sector, enciphered as the file is. Only the last sector of a
    /// file without sector checksums may become shorter than its room; none may grow.
    void replaceSector(const std::string& name, std::size_t index, ByteView unit);

    /// Gives the file `other` the name of `file` as well, in a second hash entry that a lookup of
    /// that name meets, and takes its own.
    void giveNameOf(const std::string& file, const std::string& other);

    void save() const;

private:
    /// What StormLib says of a file as written.
    struct Found {
        BlockEntry entry;
        std::size_t block;
        std::size_t hash;
        std::uint32_t key;
        std::uint32_t name1;
        std::uint32_t name2;
    };
    const Found& find(const std::string& name);
    std::size_t tableWords(const std::string& name);

    fs::path path;
    Bytes bytes;
    void* mpq = nullptr;
    std::uint32_t sectorSize;
    /// Deciphered.
    std::vector<BlockEntry> blocks;
    Bytes hashes;
    std::map<std::string, Found> found;
};

} // namespace lumbrix::sample
