/*
 * Turns the tab-separated tables of the bundle folder into one list of languages. The files are
 * visited in a fixed order; each text is cut into lines and cells, its first non-blank line
 * creates the languages, and the later lines fill their terms. The first table that names a
 * language becomes the result, and each later one is merged into it. Problems are collected in an
 * issue list passed along by reference. The text parser knows the line but not the file, so the
 * loader adds the path afterwards.
 */
#include "localization/localization_parser.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/json_reader.hpp"
#include "engine/resources.hpp"
#include "localization/localization_manager.hpp"
#include "localization/text_trim.hpp"

namespace Localization::Internal {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Cuts a line at every separator, keeping empty cells.
void SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
  cells.clear();
  // The cells are views into the line, so its text must outlive them. A tab at the very end still
  // yields a last empty cell: "a", tab, tab gives "a", "" and "".
  for (size_t start = 0;;) {
    size_t tab = line.find(LocalizationParser::Separator, start);
    if (tab == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

// Joins the pieces of a message. (Chained operator+ on strings trips a false
// -Wrestrict in g++ 12 at -O3.)
std::string Message(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (std::string_view piece : pieces) out.append(piece);
  return out;
}

void ReadHeader(const std::vector<std::string_view>& cells, int line, std::vector<Language>& languages,
                std::vector<TableIssue>& issues) {
  if (cells.size() < 2) {
    issues.push_back({"", line, "the header names no language; the table adds nothing"});
    return;
  }
  // Cell 0 heads the key column, so the languages start at cell 1.
  for (size_t i = 1; i < cells.size(); ++i) {
    std::string name(TrimWhiteSpace(cells[i]));
    if (name.empty())
      issues.push_back({"", line, Message({"language column ", std::to_string(i), " has no name"})});
    else if (std::any_of(languages.begin(), languages.end(), [&](const Language& l) { return l.Name == name; }))
      issues.push_back({"", line, Message({"language \"", name, "\" is named twice; lookups find the first"})});
    // An unnamed or repeated column is added all the same: ReadTerm pairs cell j + 1 with language
    // j, and leaving one out would shift the texts of the columns after it.
    languages.emplace_back(std::move(name));
  }
}

void ReadTerm(const std::vector<std::string_view>& cells, int line, std::vector<Language>& languages,
              std::set<std::string, std::less<>>& seenKeys, std::vector<TableIssue>& issues) {
  std::string_view key = TrimWhiteSpace(cells[0]);
  // A repeated key is reported but still read on. If its first row stopped after the first
  // language, the repeat can fill the languages that row did not reach, while texts already stored
  // stay.
  if (!seenKeys.emplace(key).second)
    issues.push_back({"", line, Message({"key \"", key, "\" is repeated; its first texts are kept"})});
  // SplitCells yields at least one cell, so the subtraction cannot wrap. A row with only a key
  // gives 0 columns and adds no term.
  size_t columns = std::min(cells.size() - 1, languages.size());
  for (size_t j = 0; j < columns; ++j) {
    auto [term, added] = languages[j].Terms.try_emplace(std::string(key));
    if (added) term->second = LocalizationParser::ReplaceSpecial(TrimWhiteSpace(cells[j + 1]));
  }
  // One report per row is enough, so the loop stops at the first surplus text; surplus cells that
  // are blank pass without one.
  for (size_t j = languages.size() + 1; j < cells.size(); ++j)
    if (!TrimWhiteSpace(cells[j]).empty()) {
      issues.push_back(
          {"", line, Message({"key \"", key, "\" has text beyond the last language column; it is ignored"})});
      break;
    }
}

bool NamesLanguage(const std::vector<Language>& languages, const std::string& name) {
  return std::any_of(languages.begin(), languages.end(), [&](const Language& l) { return l.Name == name; });
}

// Bundle folders are lower case: "Localization" is staged as localization/.
std::string BundleFolder() {
  std::string folder = LocalizationManager::ResourcesFolder;
  for (char& c : folder) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folder;
}

struct TableFile {
  std::string name;  // file name without extension: the resource name
  std::string path;
};

std::vector<TableFile> FindTables() {
  std::vector<TableFile> tables;
  for (std::string& path : engine::Resources::List(BundleFolder(), ".tsv")) {
    // The name has to be taken before the path is moved into the entry.
    std::string name = std::filesystem::path(path).stem().string();
    tables.push_back({std::move(name), std::move(path)});
  }
  // Descending by name; equal names (in different subfolders) by path, so
  // the order never depends on the file system.
  std::sort(tables.begin(), tables.end(), [](const TableFile& a, const TableFile& b) {
    return a.name != b.name ? a.name > b.name : a.path > b.path;
  });
  return tables;
}

// Merges one more table into `result`, unless that would leave no language.
void MergeTable(std::vector<Language>& result, std::vector<Language> table, const std::string& path,
                std::vector<TableIssue>& issues) {
  bool shares =
      std::any_of(table.begin(), table.end(), [&](const Language& l) { return NamesLanguage(result, l.Name); });
  if (!shares) {
    issues.push_back({path, 0, "shares no language with the tables before it; it is ignored"});
    return;
  }
  for (const Language& language : result)
    if (!NamesLanguage(table, language.Name))
      issues.push_back({path, 0, Message({"has no column for \"", language.Name, "\", which is dropped"})});
  for (const Language& language : table)
    if (!NamesLanguage(result, language.Name))
      issues.push_back(
          {path, 0, Message({"column \"", language.Name, "\" is dropped: the tables before it have none"})});
  // The reports above have to come before this call, because the merge removes from the result the
  // very languages they name.
  result = LocalizationParser::Merge(std::move(result), table);
}

}  // namespace

std::vector<Language> LocalizationParser::ParseLanguages() {
  std::vector<TableIssue> issues;
  std::vector<Language> languages = ParseLanguages(issues);
  for (const TableIssue& issue : issues) {
    if (issue.Line > 0)
      std::fprintf(stderr, "lanecode: %s line %d: %s\n", issue.Table.c_str(), issue.Line, issue.What.c_str());
    else
      std::fprintf(stderr, "lanecode: %s: %s\n", issue.Table.c_str(), issue.What.c_str());
  }
  return languages;
}

std::vector<Language> LocalizationParser::ParseLanguages(std::vector<TableIssue>& issues) {
  std::vector<Language> result;
  bool hasTable = false;
  for (const TableFile& file : FindTables()) {
    std::string text;
    if (!engine::Resources::ReadText(file.path, text)) {
      issues.push_back({file.path, 0, "cannot be read; it is ignored"});
      continue;
    }
    // Only issues added from this index on belong to the current file. With 2 issues already in
    // the list, the loop below starts at 2 and leaves the paths of the earlier ones alone.
    size_t firstIssue = issues.size();
    std::vector<Language> table = ParseLanguages(text, issues);
    for (size_t i = firstIssue; i < issues.size(); ++i) issues[i].Table = file.path;
    // A table without languages does not count as the first one, so the next table can still set
    // the language list.
    if (table.empty()) continue;
    if (!hasTable) {
      result = std::move(table);
      hasTable = true;
    } else {
      MergeTable(result, std::move(table), file.path, issues);
    }
  }
  // Callers can thus rely on at least one language, even when no file was found or none was
  // usable.
  if (!hasTable) result.emplace_back("");
  return result;
}

std::vector<Language> LocalizationParser::ParseLanguages(std::string_view text) {
  std::vector<TableIssue> ignored;
  return ParseLanguages(text, ignored);
}

std::vector<Language> LocalizationParser::ParseLanguages(std::string_view text, std::vector<TableIssue>& issues) {
  // The mark is not part of the text. Left in front of a blank first line, it could make that line
  // pass for a header that names no language.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  std::vector<Language> languages;
  std::set<std::string, std::less<>> seenKeys;
  std::vector<std::string_view> cells;
  bool hasHeader = false;
  int line = 0;
  // The bound includes text.size(), so an empty text makes one pass and "a" plus a line feed makes
  // two, the last one blank and skipped. Without a further line feed, find returns npos and min
  // turns it into the end of the text.
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view content = text.substr(start, end - start);
    start = end + 1;
    ++line;
    // Blank lines, a lone carriage return or a row of bare tabs included,
    // carry nothing; as a header they would hide every language.
    if (TrimWhiteSpace(content).empty()) continue;
    SplitCells(content, cells);
    if (!hasHeader) {
      ReadHeader(cells, line, languages, issues);
      // Set even when the header named no language, so that the next row is not mistaken for a
      // header; the rows that follow are then skipped.
      hasHeader = true;
    } else if (!languages.empty()) {
      ReadTerm(cells, line, languages, seenKeys, issues);
    }
  }
  if (!hasHeader) issues.push_back({"", 0, "the table is empty"});
  return languages;
}

std::vector<Language> LocalizationParser::Merge(std::vector<Language> first, const std::vector<Language>& second) {
  std::vector<Language> kept;
  for (Language& language : first) {
    auto match = std::find_if(second.begin(), second.end(), [&](const Language& l) { return l.Name == language.Name; });
    if (match == second.end()) continue;
    // Terms that only the first table has survive. An empty text in the second replaces a filled
    // one too, and the manager then shows the key.
    for (const auto& [key, text] : match->Terms) language.Terms.insert_or_assign(key, text);
    kept.push_back(std::move(language));
  }
  return kept;
}

std::string LocalizationParser::ReplaceSpecial(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    // A backslash that ends the value has no partner and is copied. Of two backslashes before an
    // n, the first is copied and the second makes the line feed with the n.
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(value[i]);
    }
  }
  return out;
}

bool LocalizationParser::ParseArray(std::string_view text, std::vector<std::string>& out) {
  nlohmann::json doc;
  engine::ReadJson(text, doc);  // a text that is no JSON (or nests too deep) reads as null
  if (!doc.is_array() || doc.empty()) return false;
  for (const nlohmann::json& item : doc)
    if (!item.is_string()) return false;
  // Cleared only once every item has proved to be a string, so a list that mixes in a number
  // leaves the caller's contents as they were.
  out.clear();
  for (const nlohmann::json& item : doc) out.push_back(item.get<std::string>());
  return true;
}

}  // namespace Localization::Internal
