#include "platform/language.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace platform {
namespace {

// The platform's name for a device whose language the game does not know;
// no table has a column of that name, so the localization falls back to
// its first column.
constexpr std::string_view kUnknown = "Unknown";

// ISO 639 codes (with the old ones some systems still send) to names.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"no", "Norwegian"},
    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},        {"sl", "Slovenian"},
    {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Splits "ll[_-]Script[_-]RR" after cutting the POSIX codeset and modifier.
std::vector<std::string> Subtags(std::string_view tag) {
  tag = tag.substr(0, std::min(tag.find('.'), tag.find('@')));
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= tag.size()) {
    size_t end = tag.find_first_of("_-", start);
    if (end == std::string_view::npos) end = tag.size();
    parts.push_back(Lower(tag.substr(start, end - start)));
    start = end + 1;
  }
  return parts;
}

// Chinese is written in two scripts; the script subtag decides, else the
// region does (Taiwan, Hong Kong and Macau write the traditional one).
std::string_view ChineseVariant(const std::vector<std::string>& parts) {
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return "ChineseTraditional";
    if (p == "hans" || p == "cn" || p == "sg") return "ChineseSimplified";
  }
  return "ChineseSimplified";
}

}  // namespace

std::string_view LanguageFromLocale(std::string_view tag) {
  std::vector<std::string> parts = Subtags(tag);
  const std::string& code = parts.front();
  // The C locale sets no language: the game's own first column.
  if (code == "c" || code == "posix") return kUnknown;
  if (code == "zh") return ChineseVariant(parts);
  for (const auto& [iso, name] : kLanguages)
    if (iso == code) return name;
  return {};
}

std::string LanguageFromLocales(const std::vector<std::string>& tags) {
  for (const std::string& tag : tags) {
    std::string_view name = LanguageFromLocale(tag);
    if (!name.empty()) return std::string(name);
  }
  return std::string(kUnknown);
}

std::string LanguageFromEnvironment(const char* (*lookup)(const char* name)) {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = lookup(variable);
    if (value && *value) return LanguageFromLocales({value});
  }
  return std::string(kUnknown);
}

std::string LanguageFromEnvironment() {
  return LanguageFromEnvironment([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace platform
