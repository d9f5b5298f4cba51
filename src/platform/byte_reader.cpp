/*
 * Finds text in the buffer and builds the exception for reads that would leave it.
 */
#include "platform/byte_reader.h"

#include <fmt/core.h>

namespace lumbrix {

std::string_view ByteReader::stringAt(std::size_t offset) const
{
    if (offset >= size())
        throwOutside(offset, 1, 1);
    const std::string_view rest = AsText(bytes.subspan(offset));
    // Without a zero byte, `find` gives npos and `substr` keeps the whole rest. The view points
    // into the buffer.
    return rest.substr(0, rest.find('\0'));
}

void ByteReader::throwOutside(std::size_t offset, std::size_t count, std::size_t recordSize) const
{
    throw FormatError(fmt::format("{} x {} bytes at offset {} lie outside the {} bytes there are",
                                  count, recordSize, offset, size()));
}

} // namespace lumbrix
