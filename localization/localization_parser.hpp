#pragma once
// The localization tables: tab-separated UTF-8 texts in the bundle folder of
// LocalizationManager::ResourcesFolder.
//
//   Key<TAB>English<TAB>German
//   HomePlayButton<TAB>Play<TAB>Spielen
//
// The first non-blank line names the languages (its first cell, the header
// of the key column, is ignored); every further line is a key and its texts
// in header order. Cells are trimmed of white space, a backslash followed by
// n is a line break, and nothing else is escaped: quotes are text and a tab
// always ends a cell. A cell read as a list of alternatives holds a JSON
// array of strings.
//
// Malformed tables never fail: what is readable is kept and every problem is
// reported as a TableIssue.
#include <string>
#include <string_view>
#include <vector>

#include "localization/language.hpp"

namespace Localization::Internal {

struct TableIssue {
  std::string Table;  // resource path; empty for a text parsed on its own
  int Line = 0;       // 1-based line of the table text; 0 for the whole table
  std::string What;
};

class LocalizationParser {
 public:
  static constexpr char Separator = '\t';

  // Loads every table of the bundle folder and merges them: tables sorted
  // by resource name (file name without extension), descending, so a table
  // whose name sorts earlier is merged later and overrides the ones before
  // it. Without any table the result is one language with an empty name and
  // no terms. Problems are written to the standard error stream.
  static std::vector<Language> ParseLanguages();
  // The same, handing the problems to the caller instead.
  static std::vector<Language> ParseLanguages(std::vector<TableIssue>& issues);

  // One table text; its languages in header order. A key repeated within the
  // table keeps its first texts.
  static std::vector<Language> ParseLanguages(std::string_view text);
  static std::vector<Language> ParseLanguages(std::string_view text, std::vector<TableIssue>& issues);

  // The languages of `first` that `second` also names (exact comparison), in
  // the order of `first`, each with the terms of the first same-named
  // language of `second` copied over its own.
  static std::vector<Language> Merge(std::vector<Language> first, const std::vector<Language>& second);

  // The value with every backslash-n replaced by a line feed.
  static std::string ReplaceSpecial(std::string_view value);

  // Reads a cell holding a JSON array of strings into `out`. False (and
  // `out` untouched) for anything else, an empty array included: readers of
  // a list need at least one alternative.
  static bool ParseArray(std::string_view text, std::vector<std::string>& out);
};

}  // namespace Localization::Internal
