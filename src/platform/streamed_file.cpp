/*
 * Sends pending bytes to the disk once they reach 256 KiB, and keeps patches to bytes already
 * flushed until `commit` seeks back for them.
 */
#include "platform/streamed_file.h"

#include <limits>

namespace lumbrix {

void StreamedFile::flushIfFull()
{
    constexpr std::size_t Full = 1 << 18;
    if (pending.size() >= Full)
        flush();
}

void StreamedFile::commit()
{
    flush();
    // Only after the last flush, since seeking moves the place where `flush` appends.
    for (const auto& [offset, replacement] : latePatches) {
        file.seek(offset);
        file.write(replacement.bytes());
    }
    file.commit();
}

void StreamedFile::flush()
{
    flushed += pending.size();
    if (flushed > std::numeric_limits<std::uint32_t>::max())
        throw FileError(target, "its format holds at most 4 GiB");
    file.write(pending.bytes());
    pending.clear();
}

} // namespace lumbrix
