/*
 * Writes archives through StormLib and reports where their parts lie. WriteArchive turns the
 * options into StormLib's flags and creation settings, adds the files one after another to a
 * temporary file, and renames it only once closing has written the tables. The remaining functions
 * inspect a finished archive: LayoutOf reads the raw header, while the extent functions reopen the
 * file and ask StormLib about each name. StormLib reports failures by return value, and these
 * become FileError.
 */
#include "sample/archive_writer.h"

#include "platform/output_file.h"
#include "platform/scope_exit.h"

#include <StormLib.h>
#include <fmt/core.h>
#define LTM_DESC
#include <tomcrypt.h>

#include <algorithm>
#include <cstring>

namespace lumbrix::sample {
namespace {

// Imploding wins over a compression mask. With neither, no packing flag is set and the content is
// stored as it is.
DWORD FileFlags(const FileOptions& options)
{
    DWORD flags = 0;
    if (options.imploded)
        flags |= MPQ_FILE_IMPLODE;
    else if (options.compression != 0)
        flags |= MPQ_FILE_COMPRESS;
    if (options.singleUnit)
        flags |= MPQ_FILE_SINGLE_UNIT;
    if (options.enciphered)
        flags |= MPQ_FILE_ENCRYPTED;
    if (options.fixKey)
        flags |= MPQ_FILE_FIX_KEY;
    if (options.sectorChecksums)
        flags |= MPQ_FILE_SECTOR_CRC;
    return flags;
}

bool AddFile(HANDLE archive, const std::string& name, const Bytes& content,
             const FileOptions& options)
{
    HANDLE file = nullptr;
    if (!SFileCreateFile(archive, name.c_str(), 0, content.size(), 0, FileFlags(options), &file))
        return false;
    const bool written = content.empty() ||
                         SFileWriteFile(file, content.data(), content.size(), options.compression);
    // Finishing comes first in the condition because it also releases the handle; after a failed
    // write, the other order would skip it.
    return SFileFinishFile(file) && written;
}

/// What StormLib's plain way of creating an archive gives, with the options' changes.
SFILE_CREATE_MPQ CreationOf(const ArchiveOptions& options, std::size_t fileCount)
{
    // The enumerators have to stay in the order of StormLib's version numbers, which start at 0.
    const auto version = static_cast<DWORD>(options.header);
    SFILE_CREATE_MPQ creation{};
    creation.cbSize = sizeof(creation);
    creation.dwMpqVersion = version;
    creation.dwStreamFlags = STREAM_PROVIDER_FLAT | BASE_PROVIDER_FILE;
    creation.dwFileFlags1 = MPQ_FILE_DEFAULT_INTERNAL;
    creation.dwFileFlags2 = options.attributes != 0 ? MPQ_FILE_DEFAULT_INTERNAL : 0;
    creation.dwFileFlags3 = options.signature ? MPQ_FILE_DEFAULT_INTERNAL : 0;
    creation.dwAttrFlags = options.attributes;
    // Without a size of its own, an archive of version 1 or 2 gets sectors of 4096 bytes, and a
    // newer one 16384.
    creation.dwSectorSize = options.sectorSize != 0           ? options.sectorSize
                            : version >= MPQ_FORMAT_VERSION_3 ? 0x4000
                                                              : 0x1000;
    creation.dwRawChunkSize = version >= MPQ_FORMAT_VERSION_4 ? 0x4000 : 0;
    // Room for the list file, the attributes and the signature.
    creation.dwMaxFileCount = static_cast<DWORD>(fileCount + 1 + (options.attributes != 0 ? 1 : 0) +
                                                 (options.signature ? 1 : 0));
    return creation;
}

/// Debian's StormLib was built against an older libtomcrypt, whose description of its arithmetic
/// is shorter: StormLib copies only that much of the library's own, and signing then calls one of
/// the functions left out, at address 0. The library's own description is whole.
void CompleteSigningArithmetic()
{
    // The descriptor is global to the process, so this reaches StormLib's signing as well.
    // `ltm_desc` is declared only because LTM_DESC is defined before tomcrypt.h is included.
    ltc_mp = ltm_desc;
}

} // namespace

void WriteArchive(const fs::path& path, const Files& files, ArchiveHeader header)
{
    WriteArchive(path, files, ArchiveOptions{.header = header});
}

void WriteArchive(const fs::path& path, const Files& files, const ArchiveOptions& options)
{
    // Reads the last error when called, so it has to follow the failed call directly. The
    // exception is built before unwinding closes the archive, which could change that error.
    const auto failure = [&](std::string_view what) {
        return FileError(path, fmt::format("error {} at {}", GetLastError(), what));
    };

    // StormLib writes the file itself, after whatever it holds. It starts out empty, because
    // StormLib closes descriptor 0 when it finds no file.
    const fs::path temporary = fs::path(path) += ".part";
    // Declared before the archive's owner and so run after it: on a failure the archive is closed
    // first and its file removed then. After the rename nothing is left to remove, and errors here
    // are ignored.
    const ScopeExit cleanUp([&] {
        std::error_code error;
        fs::remove(temporary, error);
    });
    MakeDirectories(path.parent_path(), "");
    WriteFile(temporary, ByteView());

    HANDLE handle = nullptr;
    SFILE_CREATE_MPQ creation = CreationOf(options, files.size());
    if (options.signature)
        CompleteSigningArithmetic();
    if (!SFileCreateArchive2(temporary.c_str(), &creation, &handle))
        throw failure("the header");
    // Closes the archive when adding a file throws.
    std::unique_ptr<void, bool (*)(HANDLE)> archive(handle, SFileCloseArchive);
    for (const auto& [name, content] : files) {
        // Files without options of their own take the defaults; options for a name that is not in
        // `files` have no effect.
        const auto own = options.files.find(name);
        if (!AddFile(handle, name, content,
                     own == options.files.end() ? FileOptions() : own->second))
            throw failure(name);
    }
    // Closing writes the tables and can fail, so it is done by hand to see the result. `release`
    // keeps the owner from closing a second time.
    if (!SFileCloseArchive(archive.release()))
        throw failure("the tables");

    std::error_code error;
    // The temporary file lies beside the target, so the rename stays within one folder, and an
    // older archive is replaced only by a complete one.
    fs::rename(temporary, path, error);
    if (error)
        throw FileError(path, error.message());
}

ArchiveLayout LayoutOf(ByteView archive)
{
    TMPQHeader header{};
    // The first copy only learns the header's length; the second takes no more than that. In a
    // short header the fields of newer versions stay 0, where file data would otherwise be read as
    // positions. The archive has to hold its whole header.
    std::memcpy(&header, archive.data(), sizeof(header.dwID) + sizeof(header.dwHeaderSize));
    std::memcpy(&header, archive.data(),
                std::min<std::size_t>(header.dwHeaderSize, sizeof(header)));
    std::uint64_t tablesStart = archive.size();
    for (const std::uint64_t position :
         {std::uint64_t{header.HetTablePos64}, std::uint64_t{header.BetTablePos64},
          std::uint64_t{header.dwHashTablePos}, std::uint64_t{header.dwBlockTablePos}}) {
        // 0 means that there is no such table. With the hash table at 5000 and the block table at
        // 5600, the tables start at 5000.
        if (position != 0)
            tablesStart = std::min(tablesStart, position);
    }
    return {header.dwHeaderSize, static_cast<std::size_t>(tablesStart)};
}

std::map<std::string, StoredExtent> StoredExtentsOf(const fs::path& archive,
                                                    const std::vector<std::string>& names)
{
    HANDLE handle = nullptr;
    // The list file is not needed, as each name is looked up directly.
    if (!SFileOpenArchive(archive.c_str(), 0,
                          MPQ_OPEN_READ_ONLY | MPQ_OPEN_NO_LISTFILE | MPQ_OPEN_NO_ATTRIBUTES,
                          &handle))
        throw FileError(archive,
                        fmt::format("it cannot be opened again, error {}", GetLastError()));
    const std::unique_ptr<void, bool (*)(HANDLE)> opened(handle, SFileCloseArchive);
    std::map<std::string, StoredExtent> extents;
    for (const std::string& name : names) {
        HANDLE file = nullptr;
        ULONGLONG position = 0;
        DWORD size = 0;
        // The types of `position` and `size` have to match what StormLib stores for each query.
        // The file is closed before the result is judged, so a failed query does not leave it
        // open.
        const bool found =
            SFileOpenFileEx(handle, name.c_str(), SFILE_OPEN_FROM_MPQ, &file) &&
            SFileGetFileInfo(file, SFileInfoByteOffset, &position, sizeof(position), nullptr) &&
            SFileGetFileInfo(file, SFileInfoCompressedSize, &size, sizeof(size), nullptr);
        SFileCloseFile(file);
        if (!found)
            throw FileError(archive, "it holds no " + name);
        extents[name] = {static_cast<std::size_t>(position), size};
    }
    return extents;
}

StoredExtent StoredExtentOf(const fs::path& archive, const std::string& name)
{
    // Opens the archive for this one name; for several, StoredExtentsOf opens it just once.
    return StoredExtentsOf(archive, {name}).at(name);
}

} // namespace lumbrix::sample
