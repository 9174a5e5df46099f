/*
 * Checks how tab-separated tables become languages with their texts, from a single text up to a
 * whole folder. Describe flattens each result to one string and IssueLines reduces the issues to
 * line numbers, so that a case is input, expected text and lines. The later tests write files into
 * a ScratchBundle and check the merge: tables are read in falling name order, each overriding the
 * ones before, and only languages found in every merged table remain. What is wrong in a table is
 * reported as an issue, and the readable rest is kept.
 */
#include "localization/localization_parser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scratch_bundle.hpp"

using Localization::Internal::Language;
using Localization::Internal::LocalizationParser;
using Localization::Internal::TableIssue;

namespace {

// "English{A=x|B=y} German{}": languages in order, terms in key order.
std::string Describe(const std::vector<Language>& languages) {
  std::string out;
  for (const Language& language : languages) {
    if (!out.empty()) out += ' ';
    out += language.Name + "{";
    bool first = true;
    for (const auto& [key, text] : language.Terms) {
      out += (first ? "" : "|") + key + "=" + text;
      first = false;
    }
    out += "}";
  }
  return out;
}

std::vector<int> IssueLines(const std::vector<TableIssue>& issues) {
  std::vector<int> lines;
  for (const TableIssue& issue : issues) lines.push_back(issue.Line);
  return lines;
}

struct TableCase {
  const char* what;
  std::string text;
  std::string expected;
  std::vector<int> issueLines;  // 0: an issue about the whole table
};

}  // namespace

TEST(LocalizationParser, ReadsTheTableFormat) {
  // An empty cell and an absent one differ: a row with nothing between two tabs stores an empty
  // English text, while a key alone stores nothing in any language.
  const TableCase cases[] = {
      {"header cells are trimmed and keep their order", "Key\t English \tGerman\n", "English{} German{}", {}},
      {"a short row fills only the first columns",
       "Key\tEnglish\tGerman\tFrench\nHello\tHi\n",
       "English{Hello=Hi} German{} French{}",
       {}},
      {"a key alone adds nothing", "Key\tEnglish\nA\n", "English{}", {}},
      {"backslash-n is a line break", "Key\tEnglish\nA\ttwo\\nwords\n", "English{A=two\nwords}", {}},
      {"quotes and other backslashes are text",
       "Key\tEnglish\nA\t\"say\" \\t 'hi'\n",
       "English{A=\"say\" \\t 'hi'}",
       {}},
      {"an empty cell stores an empty text", "Key\tEnglish\tGerman\nA\t\tx\n", "English{A=} German{A=x}", {}},
      {"a trailing header tab adds a language with an empty name",
       "Key\tEnglish\t\nA\tx\ty\n",
       "English{A=x} {A=y}",
       {1}},
      {"keys and texts lose Unicode spaces around them",
       "Key\tEnglish\n  A \t\u00a0x y\u3000\u2009\n",
       "English{A=x y}",
       {}},
      {"inner spaces stay", "Key\tFrench\nA\tJoli\u00a0!\n", "French{A=Joli\u00a0!}", {}},
      {"a cell holding a list is one cell",
       "Key\tEnglish\nA\t[\"Wow!\", \"Nice!\"]\n",
       "English{A=[\"Wow!\", \"Nice!\"]}",
       {}},
  };
  for (const TableCase& c : cases) {
    std::vector<TableIssue> issues;
    EXPECT_EQ(Describe(LocalizationParser::ParseLanguages(c.text, issues)), c.expected) << c.what;
    EXPECT_EQ(IssueLines(issues), c.issueLines) << c.what;
  }
}

TEST(LocalizationParser, MalformedTablesKeepWhatIsReadable) {
  const TableCase cases[] = {
      {"CRLF line ends and blank CRLF lines",
       "Key\tEnglish\tGerman\r\nA\tx\ty\r\n\r\nB\tz\r\n",
       "English{A=x|B=z} German{A=y}",
       {}},
      {"a byte-order mark before the header", "\xEF\xBB\xBFKey\tEnglish\nA\tx\n", "English{A=x}", {}},
      {"a byte-order mark on a line of its own", "\xEF\xBB\xBF\r\nKey\tEnglish\nA\tx", "English{A=x}", {}},
      {"blank lines before the header, tabs-only among them", "\r\n\t\t\n  \nKey\tEnglish\nA\tx", "English{A=x}", {}},
      {"ragged rows",
       "Key\tEnglish\tGerman\tFrench\nA\t1\nB\t1\t2\t3\t4\nC\t\t\t\n",
       "English{A=1|B=1|C=} German{B=2|C=} French{B=3|C=}",
       {3}},
      {"a stray tab shifts the texts after it", "Key\tEnglish\tGerman\nA\tx\t\ty\n", "English{A=x} German{A=}", {2}},
      {"a repeated key keeps its first texts", "Key\tEnglish\nA\tfirst\nA\tsecond\n", "English{A=first}", {3}},
      {"an empty key is a key like any other", "Key\tEnglish\n\tx\n \ty\n", "English{=x}", {3}},
      {"a language named twice", "Key\tEnglish\tEnglish\nA\tx\ty\n", "English{A=x} English{A=y}", {1}},
      {"a header without a language column", "Key\nA\tx\n", "", {1}},
      {"an empty text", "", "", {0}},
      {"only blank lines", "\n\r\n \t \n", "", {0}},
      {"old Mac line ends make one long header", "Key\tEnglish\rA\tx", "English\rA{} x{}", {}},
  };
  for (const TableCase& c : cases) {
    std::vector<TableIssue> issues;
    EXPECT_EQ(Describe(LocalizationParser::ParseLanguages(c.text, issues)), c.expected) << c.what;
    EXPECT_EQ(IssueLines(issues), c.issueLines) << c.what;
  }
}

TEST(LocalizationParser, MergeKeepsSharedLanguagesInFirstOrderWithTheirTermsOverridden) {
  std::vector<Language> first = LocalizationParser::ParseLanguages("Key\tEnglish\tGerman\tFrench\na\t1\t1\t1\nb\t1\n");
  std::vector<Language> second =
      LocalizationParser::ParseLanguages("Key\tFrench\tEnglish\tEnglish\nb\tx\t2\t3\nc\t\t2\t3\n");
  // German goes because second lacks it. b is overridden by the first of second's two English
  // columns, giving 2 and not 3, and a stays from first; French c is an empty cell, which is
  // stored too.
  EXPECT_EQ(Describe(LocalizationParser::Merge(first, second)), "English{a=1|b=2|c=2} French{a=1|b=x|c=}");
  // No language is shared with an empty list, so nothing is left. That is why a folder load has to
  // pass over tables without languages.
  EXPECT_EQ(Describe(LocalizationParser::Merge(first, {})), "");
}

TEST(LocalizationParser, ReplaceSpecialTurnsOnlyBackslashNIntoLineFeeds) {
  // Two backslashes and an n give one backslash and a line feed: a backslash does not escape the
  // next one.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},          {"a\\nb", "a\nb"},    {"\\n\\n", "\n\n"}, {"end\\", "end\\"},
      {"\\\\n", "\\\n"}, {"\\t\\N", "\\t\\N"}, {"n\\", "n\\"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(LocalizationParser::ReplaceSpecial(in), out) << in;
}

TEST(LocalizationParser, ParseArrayAcceptsOnlyNonEmptyArraysOfStrings) {
  const std::pair<std::string, std::vector<std::string>> good[] = {
      {"[\"a\",\"b\"]", {"a", "b"}},
      {" [ \"\u00e9\\n\" ] ", {"\u00e9\n"}},
  };
  for (const auto& [text, expected] : good) {
    std::vector<std::string> out;
    EXPECT_TRUE(LocalizationParser::ParseArray(text, out)) << text;
    EXPECT_EQ(out, expected) << text;
  }
  // One wrong element refuses the whole list, and so do text after the bracket and bytes that are
  // not UTF-8.
  for (const char* bad :
       {"[]", "[1]", "[\"a\",1]", "\"a\"", "{}", "[\"a\"", "", "plain text", "[\"a\"] x", "[\"\xff\"]", "[[\"a\"]]"}) {
    // Filled beforehand to show that a refused text leaves out as it was.
    std::vector<std::string> out{"untouched"};
    EXPECT_FALSE(LocalizationParser::ParseArray(bad, out)) << bad;
    EXPECT_EQ(out, std::vector<std::string>{"untouched"}) << bad;
  }
}

TEST(LocalizationParserTables, TableWhoseNameSortsEarlierOverridesTheOthers) {
  ScratchBundle bundle;
  bundle.Write("localization/A.tsv", "Key\tEnglish\nShared\tfrom A\n");
  bundle.Write("localization/B.tsv", "Key\tEnglish\nShared\tfrom B\nOnlyB\tb\n");
  // The resource name is the file name: a/ in a subfolder still sorts as "C".
  bundle.Write("localization/a/C.tsv", "Key\tEnglish\nShared\tfrom C\nOnlyC\tc\n");
  bundle.Write("localization/notes.txt", "Key\tEnglish\nShared\tnot a table\n");
  std::vector<TableIssue> issues;
  EXPECT_EQ(Describe(LocalizationParser::ParseLanguages(issues)), "English{OnlyB=b|OnlyC=c|Shared=from A}");
  EXPECT_TRUE(issues.empty());
}

TEST(LocalizationParserTables, LanguagesMissingFromAnyTableAreDropped) {
  ScratchBundle bundle;
  bundle.Write("localization/A.tsv", "Key\tEnglish\tGerman\nK\ta\tA\n");
  bundle.Write("localization/B.tsv", "Key\tEnglish\nK\tb\n");
  std::vector<TableIssue> issues;
  // B has no German, so A's German texts are dropped from the result, and the issue names A, the
  // table that loses them.
  EXPECT_EQ(Describe(LocalizationParser::ParseLanguages(issues)), "English{K=a}");
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].Table, "localization/A.tsv");
  EXPECT_NE(issues[0].What.find("German"), std::string::npos);
}

TEST(LocalizationParserTables, WithoutTablesThereIsOneNamelessEmptyLanguage) {
  ScratchBundle bundle;
  // Describe prints an empty name without terms as a bare pair of braces, while no language at all
  // would print nothing.
  EXPECT_EQ(Describe(LocalizationParser::ParseLanguages()), "{}");
  bundle.Write("localization/readme.txt", "no tables here");
  EXPECT_EQ(Describe(LocalizationParser::ParseLanguages()), "{}");
}

TEST(LocalizationParserTables, TablesThatWouldEraseEveryLanguageAreIgnored) {
  ScratchBundle bundle;
  bundle.Write("localization/Main.tsv", "Key\tEnglish\tGerman\nK\tk\tK\n");
  bundle.Write("localization/Empty.tsv", "");
  bundle.Write("localization/Broken.tsv", "Key only\nK\tlost\n");
  bundle.Write("localization/Alien.tsv", "Key\tKlingon\nK\tQapla'\n");
  bundle.Write("localization/Extra.tsv", "Key\tEnglish\tGerman\nMore\tm\tM\nK\t\tK2\n");
  std::vector<TableIssue> issues;
  // Extra is read after Main, so its empty English cell replaces k and K2 replaces K.
  EXPECT_EQ(Describe(LocalizationParser::ParseLanguages(issues)), "English{K=|More=m} German{K=K2|More=M}");
  std::vector<std::string> reported;
  for (const TableIssue& issue : issues) reported.push_back(issue.Table);
  // The reading order is Main, Extra, Empty, Broken, Alien. Broken has no language column and
  // Alien shares none with the rest; merging either would leave no language.
  EXPECT_EQ(reported,
            (std::vector<std::string>{"localization/Empty.tsv", "localization/Broken.tsv", "localization/Alien.tsv"}));
}
