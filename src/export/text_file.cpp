/*
 * Saves collected text and makes strings fit for XML.
 */
#include "export/text_file.h"

#include "platform/output_file.h"
#include "platform/text.h"

namespace lumbrix {

void TextFile::lines(std::string_view block)
{
    // Passed as an argument, not as the format, so braces in the text stay plain.
    for (const std::string_view piece : SplitLines(block))
        line("{}", piece);
}

void TextFile::save(const fs::path& path) const
{
    WriteFile(path, std::string_view(text.data(), text.size()));
}

std::string EscapeXml(std::string_view text)
{
    // Both tables share one order: '<' at position 1 picks the second entity.
    constexpr std::string_view Special = "&<>\"'";
    constexpr std::string_view Entities[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};

    std::string escaped;
    for (const char c : text) {
        // The cast keeps UTF-8 bytes from 128 up, which a signed char would put below the blank.
        // Tabs and line breaks also become '_'.
        if (const std::size_t at = Special.find(c); at != std::string_view::npos)
            escaped += Entities[at];
        else // XML cannot hold most control characters, not even as references.
            escaped += static_cast<unsigned char>(c) < ' ' ? '_' : c;
    }
    return escaped;
}

} // namespace lumbrix
