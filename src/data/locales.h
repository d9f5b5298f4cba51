#pragma once

#include "platform/text.h"

#include <array>

namespace lumbrix {

inline constexpr std::array ArchiveLocaleCodes{"enUS", "koKR", "frFR", "deDE",
                                               "zhCN", "zhTW", "esES", "ruRU"};

inline constexpr std::array LanguageNames{
    Translatable("English"),
    Translatable("Korean"),
    Translatable("French"),
    Translatable("German"),
    Translatable("Chinese (Simplified)"),
    Translatable("Chinese (Traditional)"),
    Translatable("Spanish"),
    Translatable("Russian"),
};

inline constexpr int English = 0;
inline constexpr int LanguageCount = ArchiveLocaleCodes.size();

/// An index that is safe for the tables above: a language that is undecided or unknown is English.
constexpr int LanguageOrEnglish(int language)
{
    return language >= 0 && language < LanguageCount ? language : English;
}

constexpr const char* LocaleCode(int language)
{
    return ArchiveLocaleCodes[LanguageOrEnglish(language)];
}

} // namespace lumbrix
