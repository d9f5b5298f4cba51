/*
 * Appends raw bytes at the end of the buffer, which grows as needed.
 */
#include "platform/byte_writer.h"

namespace lumbrix {

void ByteWriter::append(const void* data, std::size_t count)
{
    const auto* first = static_cast<const std::uint8_t*>(data);
    buffer.insert(buffer.end(), first, first + count);
}

} // namespace lumbrix
