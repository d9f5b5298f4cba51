// lumbrix-archive-probe ARCHIVE [--update]: opens the archive as the program does, as one of the
// game's archives or as an update, reads its list file, and ends with status 0 when StormLib
// returns. The program runs it before it opens an archive whose header it cannot vouch for, which
// may make StormLib abort, fault or never return.

#include "data/archive_flags.h"
#include "platform/probe_parent.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace {

/// As the program reads the names of the game's archive. An update's list file is read by
/// StormLib as it opens it.
void ReadListFile(HANDLE archive)
{
    HANDLE file = nullptr;
    std::vector<std::uint8_t> content;
    if (SFileOpenFileEx(archive, LISTFILE_NAME, SFILE_OPEN_FROM_MPQ, &file))
        lumbrix::ReadWhole(file, content);
}

} // namespace

int main(int argc, char** argv)
{
    const bool asUpdate = argc == 3 && std::string_view(argv[2]) == lumbrix::ProbeAsUpdate;
    if (!lumbrix::TiedToParent() || (argc != 2 && !asUpdate))
        return EXIT_FAILURE;
    // A crash is the answer here, and worth no core file.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);

    HANDLE archive = nullptr;
    const DWORD flags = asUpdate ? lumbrix::UpdateOpenFlags : lumbrix::ArchiveOpenFlags;
    if (SFileOpenArchive(argv[1], 0, flags, &archive) && !asUpdate)
        ReadListFile(archive);
    // Whatever StormLib left open or allocated is no concern of the answer.
    _exit(EXIT_SUCCESS);
}
