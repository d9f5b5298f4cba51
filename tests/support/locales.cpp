#include "support/locales.h"

#include <cstdlib>

namespace lumbrix::test {

const char* GermanSystemLocale()
{
    // The C library looks here in place of its own locales, at every `setlocale`.
    setenv("LOCPATH", LOCALE_FOLDER, 1);
    return "de_DE.UTF-8";
}

} // namespace lumbrix::test
