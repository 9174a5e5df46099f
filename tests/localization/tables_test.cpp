// Checks of the shipped tables in assets/localization/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources.hpp"
#include "localization/localization_manager.hpp"
#include "localization/localization_parser.hpp"
#include "localization/text_keys.hpp"
#include "scratch_bundle.hpp"

using Localization::Internal::Language;
using Localization::Internal::LocalizationParser;
using Localization::Internal::TableIssue;

namespace {

namespace fs = std::filesystem;

// Climbs from this source file to tests/localization, then tests, then the project root. If the
// compiler was given a relative path, the result depends on the working directory.
fs::path AssetRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets"; }

// The order counts as well as the names: tables are compared with this list as a whole, and an
// index into it is also the number given to SetLanguage.
const std::vector<std::string> kLanguages = {"English", "German", "French", "Spanish", "Portuguese", "Italian"};

// The parsed form of one file. The file name stays with it so that a failure can say which table
// is at fault.
struct Table {
  std::string file;
  std::vector<Language> languages;
  std::vector<TableIssue> issues;
};

// directory_iterator gives files in no fixed order, so checks over the result must not depend on
// which table comes first.
std::vector<Table> ShippedTables() {
  std::vector<Table> tables;
  for (const auto& entry : fs::directory_iterator(AssetRoot() / "localization")) {
    if (entry.path().extension() != ".tsv") continue;
    // Binary mode hands the parser the line endings exactly as they are stored.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Table table{entry.path().filename().string(), {}, {}};
    table.languages = LocalizationParser::ParseLanguages(text.str(), table.issues);
    tables.push_back(std::move(table));
  }
  return tables;
}

// The placeholders of a text, "{0}{1}" for "{1} of {0}" and "{0} {0}" alike.
std::string Placeholders(const std::string& text) {
  // Matches digits in braces only, so "{0}" counts and "{name}" does not. It is static because
  // building a regex is costly and this runs for each text.
  static const std::regex placeholder(R"(\{(\d+)\})");
  // The set drops repeats and sorts, so a translation may reorder or repeat placeholders. The
  // order is that of strings, "{10}" before "{2}", which does no harm since both sides are sorted
  // alike.
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  std::string out;
  for (const std::string& p : found) out += p;
  return out;
}

// Only the parser's verdict matters here; the elements it finds are thrown away.
bool IsList(const std::string& text) {
  std::vector<std::string> ignored;
  return LocalizationParser::ParseArray(text, ignored);
}

}  // namespace

TEST(ShippedTables, EveryTableReadsCleanlyWithTheSameLanguages) {
  std::vector<Table> tables = ShippedTables();
  // With no tables the loop below would check nothing and the test would pass.
  ASSERT_FALSE(tables.empty());
  for (const Table& table : tables) {
    for (const TableIssue& issue : table.issues)
      ADD_FAILURE() << table.file << " line " << issue.Line << ": " << issue.What;
    std::vector<std::string> names;
    for (const Language& language : table.languages) names.push_back(language.Name);
    EXPECT_EQ(names, kLanguages) << table.file << ": every table needs every column, or merging drops the language";
  }
}

TEST(ShippedTables, EveryKeyHasATextInEveryLanguageWithTheSamePlaceholders) {
  std::set<std::string> keysSeen;
  for (const Table& table : ShippedTables()) {
    // front() on an empty vector is undefined, so the test has to stop here rather than carry on.
    ASSERT_FALSE(table.languages.empty()) << table.file;
    const Language& english = table.languages.front();
    for (const Language& language : table.languages) {
      // The check runs both ways: this loop finds keys that English lacks, the next one finds keys
      // that a language lacks or leaves empty. English is also compared with itself, which catches
      // its own empty texts.
      for (const auto& [key, text] : language.Terms)
        EXPECT_TRUE(english.Terms.count(key))
            << table.file << ": " << language.Name << " key " << key << " has no English";
      for (const auto& [key, englishText] : english.Terms) {
        auto term = language.Terms.find(key);
        if (term == language.Terms.end() || term->second.empty()) {
          ADD_FAILURE() << table.file << ": " << key << " has no " << language.Name << " text";
          // `term` may be the end iterator here, so the comparisons below must be skipped.
          continue;
        }
        EXPECT_EQ(Placeholders(term->second), Placeholders(englishText))
            << table.file << ": " << key << " in " << language.Name;
        // A list in one language and a plain text in another would break callers that use
        // LocalizeArray on the key.
        EXPECT_EQ(IsList(term->second), IsList(englishText)) << table.file << ": " << key << " in " << language.Name;
      }
    }
    // keysSeen lives across tables, and insert reports false for a key that an earlier table
    // already brought in.
    for (const auto& [key, text] : english.Terms)
      EXPECT_TRUE(keysSeen.insert(key).second) << key << " is in two tables; one would silently override the other";
  }
}

TEST(ShippedTables, FrenchPunctuationIsHeldToItsWordByNoBreakSpaces) {
  for (const Table& table : ShippedTables())
    for (const Language& language : table.languages) {
      if (language.Name != "French") continue;
      // Only the ordinary space is searched for. A no-break space has other bytes in UTF-8, so
      // "Jouer !" fails with the first and passes with the second.
      for (const auto& [key, text] : language.Terms)
        for (const char* wrapping : {" !", " ?", " :"})
          EXPECT_EQ(text.find(wrapping), std::string::npos) << key << ": a plain space before punctuation can wrap";
    }
}

TEST(ShippedTables, TheManagerServesEveryKeyOfTheGameInEveryLanguage) {
  // Used here for its resets and for restoring the root and device language afterwards. It points
  // the root at its own empty folder, so the shipped assets must be set after it.
  ScratchBundle bundle;
  engine::Resources::SetRoot(AssetRoot().string());
  ScratchBundle::DeviceLanguage() = "German";
  // No SetLanguage has been called yet, so this shows that the device language's name picks the
  // column.
  EXPECT_EQ(LocalizationManager::Localize(TextKeys::HomePlayButton), "Spielen");
  std::vector<std::string> languages = LocalizationManager::GetSupportedLanguages();
  EXPECT_EQ(languages, kLanguages);
  for (size_t i = 0; i < languages.size(); ++i) {
    LocalizationManager::SetLanguage(static_cast<int>(i));
    // A result equal to the key counts as missing, so a shipped text that matches its key letter
    // for letter would fail too.
    for (std::string_view key : TextKeys::All)
      EXPECT_NE(LocalizationManager::Localize(key), key) << key << " in " << languages[i];
    for (std::string_view key : {TextKeys::PerfectFeedbackMessage, TextKeys::PassFeedbackMessage})
      EXPECT_GT(LocalizationManager::LocalizeArray(key).size(), 1u) << key << " in " << languages[i];
    // These keys are joined from a prefix and a type, so they are checked apart from
    // TextKeys::All.
    for (const char* type : {"None", "RewardProgress", "Currency"}) {
      std::string key = std::string(TextKeys::CollectionSectionPrefix) + type;
      EXPECT_NE(LocalizationManager::Localize(key), key) << languages[i];
    }
  }
}
