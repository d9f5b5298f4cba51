#pragma once

#include <cstdint>
#include <span>

namespace lumbrix::reader {

/// Deciphers, in place, bytes that an archive keeps enciphered with `key`: whole 32-bit words, and
/// a tail of fewer than four bytes left as it is.
void Decipher(std::span<std::uint8_t> bytes, std::uint32_t key);

/// The other way, for tools that change what an archive keeps enciphered.
void Encipher(std::span<std::uint8_t> bytes, std::uint32_t key);

} // namespace lumbrix::reader
