#pragma once

#include <span>

namespace lumbrix {

/// Makes every run of letters begin in upper case and go on in lower case: "Ice-Cream", "2Hand".
/// Takes a `std::string` as well as a buffer.
void CapitaliseWords(std::span<char> text);

} // namespace lumbrix
