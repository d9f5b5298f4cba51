#include "sample/archive_writer.h"

#include "platform/output_file.h"
#include "platform/scope_exit.h"

#include <StormLib.h>
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace lumbrix::sample {
namespace {

/// By `ArchiveHeader`.
constexpr std::array<DWORD, 4> CreationFlags{MPQ_CREATE_ARCHIVE_V1, MPQ_CREATE_ARCHIVE_V2,
                                             MPQ_CREATE_ARCHIVE_V3, MPQ_CREATE_ARCHIVE_V4};

bool AddFile(HANDLE archive, const std::string& name, const Bytes& content)
{
    HANDLE file = nullptr;
    if (!SFileCreateFile(archive, name.c_str(), 0, content.size(), 0, MPQ_FILE_COMPRESS, &file))
        return false;
    const bool written = content.empty() ||
                         SFileWriteFile(file, content.data(), content.size(), MPQ_COMPRESSION_ZLIB);
    return SFileFinishFile(file) && written;
}

} // namespace

void WriteArchive(const fs::path& path, const Files& files, ArchiveHeader header)
{
    const auto failure = [&](std::string_view what) {
        return FileError(path, fmt::format("error {} at {}", GetLastError(), what));
    };

    // StormLib writes the file itself, after whatever it holds. It starts out empty, because
    // StormLib closes descriptor 0 when it finds no file.
    const fs::path temporary = fs::path(path) += ".part";
    const ScopeExit cleanUp([&] {
        std::error_code error;
        fs::remove(temporary, error);
    });
    MakeDirectories(path.parent_path(), "");
    WriteFile(temporary, ByteView());

    HANDLE handle = nullptr;
    if (!SFileCreateArchive(temporary.c_str(),
                            CreationFlags.at(static_cast<std::size_t>(header)) |
                                MPQ_CREATE_LISTFILE,
                            files.size() + 1, &handle))
        throw failure("the header");
    std::unique_ptr<void, bool (*)(HANDLE)> archive(handle, SFileCloseArchive);
    for (const auto& [name, content] : files) {
        if (!AddFile(handle, name, content))
            throw failure(name);
    }
    if (!SFileCloseArchive(archive.release()))
        throw failure("the tables");

    std::error_code error;
    fs::rename(temporary, path, error);
    if (error)
        throw FileError(path, error.message());
}

ArchiveLayout LayoutOf(ByteView archive)
{
    TMPQHeader header{};
    std::memcpy(&header, archive.data(), sizeof(header.dwID) + sizeof(header.dwHeaderSize));
    std::memcpy(&header, archive.data(),
                std::min<std::size_t>(header.dwHeaderSize, sizeof(header)));
    std::uint64_t tablesStart = archive.size();
    for (const std::uint64_t position :
         {std::uint64_t{header.HetTablePos64}, std::uint64_t{header.BetTablePos64},
          std::uint64_t{header.dwHashTablePos}, std::uint64_t{header.dwBlockTablePos}}) {
        if (position != 0)
            tablesStart = std::min(tablesStart, position);
    }
    return {header.dwHeaderSize, static_cast<std::size_t>(tablesStart)};
}

std::map<std::string, StoredExtent> StoredExtentsOf(const fs::path& archive,
                                                    const std::vector<std::string>& names)
{
    HANDLE handle = nullptr;
    if (!SFileOpenArchive(archive.c_str(), 0, MPQ_OPEN_READ_ONLY, &handle))
        throw FileError(archive, "it cannot be opened again");
    const std::unique_ptr<void, bool (*)(HANDLE)> opened(handle, SFileCloseArchive);
    std::map<std::string, StoredExtent> extents;
    for (const std::string& name : names) {
        HANDLE file = nullptr;
        ULONGLONG position = 0;
        DWORD size = 0;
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

} // namespace lumbrix::sample
