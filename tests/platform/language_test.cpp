/*
 * Checks how locale tags become platform language names, taken from a single tag, from an ordered
 * list of tags or from the locale variables of an environment. The environment cases do not touch
 * the variables of the process. Each row is copied into one shared map, and a lookup function that
 * reads the map is passed to the code under test.
 */
#include "platform/language.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace platform {
namespace {

TEST(LanguageFromLocale, MapsPosixAndBcp47TagsToPlatformNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "German"},
      {"pt_BR", "Portuguese"},
      {"fr-CA", "French"},
      {"en_GB.UTF-8@euro", "English"},
      {"EN-us", "English"},
      {"es", "Spanish"},
      {"nl_BE", "Dutch"},
      {"pl_PL.ISO-8859-2", "Polish"},
      {"ru_RU", "Russian"},
      {"tr-TR", "Turkish"},
      {"ja_JP.eucJP", "Japanese"},
      {"ko-KR", "Korean"},
      {"it_IT@euro", "Italian"},
      {"nb_NO", "Norwegian"},
      {"sr_RS@latin", "SerboCroatian"},
      {"iw_IL", "Hebrew"},
      {"C", "Unknown"},
      {"POSIX", "Unknown"},
      {"C.UTF-8", "Unknown"},
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh", "ChineseSimplified"},
      {"zh-Hans-HK", "ChineseSimplified"},
      {"zh_TW", "ChineseTraditional"},
      {"zh-Hant", "ChineseTraditional"},
      {"zh-HK", "ChineseTraditional"},
  };
  for (const auto& [tag, name] : cases) EXPECT_EQ(LanguageFromLocale(tag), name) << tag;
}

// The empty string here differs from "Unknown", which is the result for "C" and "POSIX" above.
TEST(LanguageFromLocale, UnknownOrEmptyTagsNameNoLanguage) {
  for (const char* tag : {"", "tlh", "x", "_", "-DE", ".UTF-8", "@euro"}) EXPECT_EQ(LanguageFromLocale(tag), "") << tag;
}

TEST(LanguageFromLocales, TakesTheFirstKnownTagElseNamesNoLanguage) {
  EXPECT_EQ(LanguageFromLocales({"tlh", "fr-CA", "de"}), "French");
  EXPECT_EQ(LanguageFromLocales({"xx", "yy"}), "Unknown");
  EXPECT_EQ(LanguageFromLocales({}), "Unknown");
}

std::map<std::string, std::string>& FakeEnvironment() {
  static std::map<std::string, std::string> variables;
  return variables;
}

// Gives null for a variable that is not set and "" for one set to nothing, so a row can tell the
// two apart. The pointer belongs to the map and is good only until the next row is assigned.
const char* FakeLookup(const char* name) {
  auto it = FakeEnvironment().find(name);
  return it == FakeEnvironment().end() ? nullptr : it->second.c_str();
}

TEST(LanguageFromEnvironment, FollowsTheMessageLocalePrecedence) {
  struct Case {
    std::map<std::string, std::string> variables;
    const char* expected;
  };
  // An empty LC_ALL counts as not set, so LANG decides; LC_ALL=C is a real choice that gives
  // "Unknown" even though LANG names German.
  const Case cases[] = {
      {{}, "Unknown"},
      {{{"LANG", "de_DE.UTF-8"}}, "German"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, "French"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "it_IT"}}, "Italian"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", ""}}, "German"},
      {{{"LANG", "tlh"}}, "Unknown"},
      {{{"LC_ALL", "C"}, {"LANG", "de_DE"}}, "Unknown"},
  };
  for (const Case& c : cases) {
    FakeEnvironment() = c.variables;
    EXPECT_EQ(LanguageFromEnvironment(FakeLookup), c.expected);
  }
}

}  // namespace
}  // namespace platform
