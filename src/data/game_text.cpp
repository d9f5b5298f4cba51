/*
 * Recases text in place, one character at a time, remembering only whether the last was a letter.
 */
#include "data/game_text.h"

#include "platform/text.h"

namespace lumbrix {

void CapitaliseWords(std::span<char> text)
{
    bool afterLetter = false;
    for (char& c : text) {
        c = afterLetter ? ToLower(c) : ToUpper(c);
        afterLetter = ToLower(c) != ToUpper(c);
    }
}

} // namespace lumbrix
