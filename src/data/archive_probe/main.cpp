// Opens the archive that its one argument names, as the program does, and ends with status 0 when
// StormLib returns. The program runs it before it opens an archive whose header it cannot vouch
// for, which may make StormLib abort, fault or never return.

#include "data/archive_flags.h"
#include "platform/probe_parent.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!lumbrix::TiedToParent() || argc != 2)
        return EXIT_FAILURE;
    // A crash is the answer here, and worth no core file.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);

    HANDLE archive = nullptr;
    SFileOpenArchive(argv[1], 0, lumbrix::ArchiveOpenFlags, &archive);
    // Whatever StormLib left open or allocated is no concern of the answer.
    _exit(EXIT_SUCCESS);
}
