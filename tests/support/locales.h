#pragma once

// Locales as a user's system has them, which the machine that runs the tests need not have.

namespace lumbrix::test {

/// Makes "de_DE.UTF-8" available to `setlocale` in this process, and returns that name. The build
/// compiles it from the C library's own locale sources.
const char* GermanSystemLocale();

} // namespace lumbrix::test
