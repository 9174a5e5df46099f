// Fuzz target for the localization table parser: any byte string is a table
// text. Parsing, merging and reading list cells must neither crash nor break
// the invariants checked below.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "localization/localization_parser.hpp"
#include "localization/text_trim.hpp"

using Localization::Internal::Language;
using Localization::Internal::LocalizationParser;
using Localization::Internal::TableIssue;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

const std::vector<Language>& Reference() {
  static const std::vector<Language> reference =
      LocalizationParser::ParseLanguages("Key\tEnglish\tGerman\t\nPlay\tPlay\tSpielen\nList\t[\"a\",\"b\"]\n");
  return reference;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<TableIssue> issues;
  std::vector<Language> languages = LocalizationParser::ParseLanguages(text, issues);

  for (const Language& language : languages) {
    Require(Localization::Internal::TrimWhiteSpace(language.Name) == language.Name);
    for (const auto& [key, value] : language.Terms) {
      Require(Localization::Internal::TrimWhiteSpace(key) == key);
      std::vector<std::string> alternatives;
      if (LocalizationParser::ParseArray(value, alternatives)) Require(!alternatives.empty());
    }
  }

  // Merging a list with itself keeps every language, and the first of each
  // name keeps its terms (a later namesake receives the first one's terms).
  std::vector<Language> self = LocalizationParser::Merge(languages, languages);
  Require(self.size() == languages.size());
  for (size_t i = 0; i < self.size(); ++i) {
    bool firstOfItsName = true;
    for (size_t j = 0; j < i; ++j) firstOfItsName = firstOfItsName && languages[j].Name != languages[i].Name;
    if (firstOfItsName) Require(self[i].Terms == languages[i].Terms);
  }

  std::vector<Language> merged = LocalizationParser::Merge(Reference(), languages);
  Require(merged.size() <= Reference().size());
  LocalizationParser::Merge(languages, Reference());

  std::string replaced = LocalizationParser::ReplaceSpecial(text);
  Require(replaced.size() <= text.size());
  std::vector<std::string> alternatives;
  LocalizationParser::ParseArray(text, alternatives);
  return 0;
}
