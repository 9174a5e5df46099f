#pragma once
// Device language detection: locale tags as the systems write them, mapped to
// the platform language names the localization tables use ("English",
// "German", "ChineseSimplified", ...).
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The language of one tag, POSIX ("de_DE.UTF-8@euro") or BCP 47 ("pt-BR",
// "zh-Hant-TW"); "Unknown" for the C locale, which names no language, and
// an empty view when the tag names no language the game knows.
std::string_view LanguageFromLocale(std::string_view tag);

// The first tag of a preference list (such as the browser's) that names a
// language; "Unknown" when none does, which no table has a column for, so
// the texts come from the tables' first language.
std::string LanguageFromLocales(const std::vector<std::string>& tags);

// The language of the process environment: the first set one of LC_ALL,
// LC_MESSAGES and LANG, as the C library picks the message language;
// "Unknown" when none is set.
// lookup is getenv or a stand-in for it.
std::string LanguageFromEnvironment(const char* (*lookup)(const char* name));
std::string LanguageFromEnvironment();

}  // namespace platform
