/*
 * Reads archive files through StormLib alone, and throws at the first step that fails. `OpenBare`
 * hands out an owning handle, which must outlive the calls of `ReadBare`.
 */
#include "bench/bare_archive.h"

#include "bench/bench.h"
#include "platform/scope_exit.h"

namespace lumbrix::bench {

BareArchive OpenBare(const fs::path& path, DWORD flags)
{
    HANDLE archive = nullptr;
    Require(SFileOpenArchive(path.c_str(), 0, flags, &archive), "an open archive");
    return {archive, SFileCloseArchive};
}

std::size_t ReadBare(HANDLE archive, const std::string& name)
{
    HANDLE file = nullptr;
    Require(SFileOpenFileEx(archive, name.c_str(), SFILE_OPEN_FROM_MPQ, &file), "the file " + name);
    // Closes the file also when a later `Require` throws.
    const ScopeExit close([&] { SFileCloseFile(file); });
    const DWORD size = SFileGetFileSize(file, nullptr);
    Require(size != SFILE_INVALID_SIZE, "the size of " + name);
    // Left uninitialised, so that no time goes into zeroing it.
    const auto buffer = std::make_unique_for_overwrite<char[]>(size);
    DWORD count = 0;
    Require(SFileReadFile(file, buffer.get(), size, &count, nullptr) && count == size,
            "the content of " + name);
    return size;
}

} // namespace lumbrix::bench
