// A helper program that ties itself to the program that started it, as the archive reader does,
// and then waits for ever, whatever becomes of its channel.

#include "platform/child_parent.h"

#include <unistd.h>

#include <cstdlib>

int main()
{
    if (!lumbrix::TiedToParent())
        return EXIT_FAILURE;
    for (;;)
        pause();
}
