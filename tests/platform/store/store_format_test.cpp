/*
 * Checks the text format of the store: whole files, the repair of repeated keys, error messages
 * and the one-line form of a single entry. The parsing tests feed in raw text, with hand edits and
 * faults, and look at the entries and messages that come back. The writing tests compare the
 * output with fixed text or with a second writer built here on a JSON tree. The two writers must
 * agree on every character.
 */
#include "platform/store/store_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <climits>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

TEST(StoreFormat, WritesPlainJsonOneMemberPerLine) {
  // The keys are given out of order and come out sorted.
  engine::StoreEntries entries{{"Rated", int32_t{1}}, {"Volume", 0.5f}, {"DefaultSettings", std::string("[]")}};
  EXPECT_EQ(platform::FormatStoreFile(entries), R"({
  "format": 1,
  "entries": {
    "DefaultSettings": {
      "type": "string",
      "value": "[]"
    },
    "Rated": {
      "type": "int",
      "value": 1
    },
    "Volume": {
      "type": "float",
      "value": 0.5
    }
  }
}
)");
  EXPECT_EQ(platform::FormatStoreFile({}), "{\n  \"format\": 1,\n  \"entries\": {}\n}\n");
}

TEST(StoreFormat, ReadsAHandEditedFile) {
  engine::StoreEntries entries;
  std::string error;
  // Member order, spacing and an extra top-level member make no difference. A whole number is
  // accepted for a float, and infinity is spelled as a string because JSON has no number for it.
  ASSERT_TRUE(platform::ParseStoreFile(R"({"entries": {"Rated": {"value": 1, "type": "int"},
      "Gain": {"type": "float", "value": 2}, "Big": {"type": "float", "value": "Infinity"},
      "Name": {"type": "string", "value": "x"}}, "format": 1, "comment": "ignored"})",
                                       entries, error))
      << error;
  EXPECT_EQ(std::get<int32_t>(entries.at("Rated")), 1);
  EXPECT_EQ(std::get<float>(entries.at("Gain")), 2.0f);
  EXPECT_TRUE(std::isinf(std::get<float>(entries.at("Big"))));
  EXPECT_EQ(std::get<std::string>(entries.at("Name")), "x");
}

TEST(StoreFormat, RejectsAFaultyFileWithAMessageThatNamesTheFault) {
  // 2147483648 is one more than the largest int32_t. The \xc3 in the last row begins a two-byte
  // UTF-8 sequence that the closing quote cuts short, so the whole file is refused as invalid
  // JSON.
  struct Case {
    const char* text;
    const char* message;  // a part of the message
  } cases[] = {
      {"", "not valid JSON"},
      {"{\"format\": 1, \"entries\": {", "line 1"},
      {"[]", "top level"},
      {R"({"entries": {}})", "\"format\""},
      {R"({"format": 2, "entries": {}})", "format 1"},
      {R"({"format": 1})", "\"entries\""},
      {R"({"format": 1, "entries": {"A": 5}})", "entry \"A\" is not an object"},
      {R"({"format": 1, "entries": {"A": {"value": 5}}})", "\"type\""},
      {R"({"format": 1, "entries": {"A": {"type": "int"}}})", "\"value\""},
      {R"({"format": 1, "entries": {"A": {"type": "bool", "value": true}}})", "unknown type \"bool\""},
      {R"({"format": 1, "entries": {"A": {"type": "int", "value": 2147483648}}})", "32-bit"},
      {R"({"format": 1, "entries": {"A": {"type": "int", "value": 1.5}}})", "32-bit"},
      {R"({"format": 1, "entries": {"A": {"type": "float", "value": "fast"}}})", "not a number"},
      {R"({"format": 1, "entries": {"A": {"type": "string", "value": 3}}})", "not a string"},
      {"{\"format\": 1, \"entries\": {\"A\": {\"type\": \"string\", \"value\": \"\xc3\"}}}", "not valid JSON"},
  };
  // 20000 nested arrays must end in an error message; a recursive parser with no depth limit could
  // run out of stack on them.
  const std::string tooDeep =
      R"({"format": 1, "entries": {"A": )" + std::string(20000, '[') + std::string(20000, ']') + "}}";
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // The case holds only a pointer into tooDeep, which therefore has to outlive the loop.
  all.push_back({tooDeep.c_str(), "nested deeper than"});
  for (const Case& c : all) {
    // The entry put in beforehand lets the size check catch both a result that was cleared and one
    // that was partly filled.
    engine::StoreEntries entries{{"kept", int32_t{1}}};
    std::string error;
    EXPECT_FALSE(platform::ParseStoreFile(c.text, entries, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    EXPECT_EQ(entries.size(), 1u) << "nothing of a rejected file is taken";
  }
}

// A key named twice (a hand edit, a bad merge) keeps its first copy in use
// and every other copy under a name of its own: nothing is thrown away, and
// a later copy of another type cannot push out the real document.
TEST(StoreFormat, ARepeatedKeyKeepsItsFirstCopyAndSetsTheOthersAside) {
  engine::StoreEntries entries;
  std::string error, repairs;
  ASSERT_TRUE(platform::ParseStoreFile(R"({"format": 1, "entries": {
      "DefaultGameState": {"type": "string", "value": "[1]"},
      "DefaultGameState.duplicate": {"type": "int", "value": 0},
      "DefaultGameState": {"type": "int", "value": 7},
      "DefaultGameState": {"type": "string", "value": "[2]"}}})",
                                       entries, error, &repairs))
      << error;
  EXPECT_EQ(std::get<std::string>(entries.at("DefaultGameState")), "[1]");
  EXPECT_EQ(std::get<int32_t>(entries.at("DefaultGameState.duplicate")), 0) << "an existing entry keeps its name";
  // The plain .duplicate name belongs to a real entry, so the second copy, 7, gets .duplicate.2
  // and the third, "[2]", gets .duplicate.3.
  EXPECT_EQ(std::get<int32_t>(entries.at("DefaultGameState.duplicate.2")), 7);
  EXPECT_EQ(std::get<std::string>(entries.at("DefaultGameState.duplicate.3")), "[2]");
  EXPECT_NE(repairs.find("entry \"DefaultGameState\" appears more than once"), std::string::npos) << repairs;
  // repairs still holds the message from the parse above, so finding it empty afterwards shows
  // that each parse starts it afresh.
  ASSERT_TRUE(platform::ParseStoreFile(platform::FormatStoreFile({{"A", int32_t{1}}}), entries, error, &repairs));
  EXPECT_TRUE(repairs.empty()) << "a clean file has nothing to repair";
}

TEST(StoreFormat, OneEntryAloneRoundTrips) {
  for (const engine::StoreValue& value : {engine::StoreValue(int32_t{-4}), engine::StoreValue(1e-7f),
                                          engine::StoreValue(std::string("{\"json\": [1]}"))}) {
    const std::string text = platform::FormatStoreEntry(value);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    engine::StoreValue back;
    std::string error;
    ASSERT_TRUE(platform::ParseStoreEntry(text, back, error)) << error;
    // This compares variants, so the type has to come back as well as the value.
    EXPECT_EQ(back, value) << text;
  }
  engine::StoreValue out;
  std::string error;
  EXPECT_FALSE(platform::ParseStoreEntry("i:42", out, error));
}

namespace {

// The store's text as a tree of the same values wrote it, floats as floats.
using TreeJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// TreeJson keeps its numbers as float, so 0.1f is written as 0.1; as a double it would come out as
// 0.10000000149011612.
TreeJson TreeEntry(const engine::StoreValue& value) {
  TreeJson e = TreeJson::object();
  if (const int32_t* i = std::get_if<int32_t>(&value)) {
    e["type"] = "int";
    e["value"] = *i;
  } else if (const float* f = std::get_if<float>(&value)) {
    e["type"] = "float";
    // The JSON library would write null for NaN and the infinities, so they are spelled as
    // strings.
    if (std::isnan(*f))
      e["value"] = "NaN";
    else if (std::isinf(*f))
      e["value"] = *f > 0 ? "Infinity" : "-Infinity";
    else
      e["value"] = *f;
  } else {
    e["type"] = "string";
    e["value"] = std::get<std::string>(value);
  }
  return e;
}

std::string TreeStoreFile(const engine::StoreEntries& entries) {
  // The ordered map keeps insertion order, which puts "format" ahead of "entries"; a sorted map
  // would swap them.
  TreeJson root = TreeJson::object();
  root["format"] = 1;
  root["entries"] = TreeJson::object();
  for (const auto& [key, value] : entries) root["entries"][key] = TreeEntry(value);
  // The replace handler writes a replacement character for invalid UTF-8, where the library's
  // default would throw.
  return root.dump(2, ' ', false, TreeJson::error_handler_t::replace) + "\n";
}

}  // namespace

TEST(StoreFormat, WritesWhatATreeOfTheEntriesWrote) {
  std::string large(100000, 'v');
  large += "[\n  {\"$type\": \"x\"}\n]";
  // The rows take in the int32_t limits, negative zero, a subnormal float, an empty key, control
  // characters and invalid UTF-8, where two writers could easily differ.
  const std::vector<engine::StoreEntries> cases = {
      {},
      {{"Rated", int32_t{1}}, {"Min", INT32_MIN}, {"Max", INT32_MAX}},
      {{"Volume", 0.5f}, {"Tenth", 0.1f}, {"Zero", -0.0f}, {"Whole", 3.0f}, {"Huge", 3e38f}, {"Tiny", 1e-45f},
       {"NaN", std::nanf("")}, {"Up", INFINITY}, {"Down", -INFINITY}},
      {{"", std::string()}, {"quote\"key", std::string("a\\b\n\t\x01\x7f")}},
      {{"caf\xc3\xa9", std::string("\xf0\x9f\x9a\x97 \xe2\x82\xac")}, {"\xff", std::string("\xc0\xaf\xed\xa0\x80")}},
      {{"DefaultGameState", large}, {"DefaultSettings", std::string("[]")}},
  };
  // Starts with text in it and is carried from case to case, so anything left over from an earlier
  // call would show in the comparison.
  std::string reused = "what the buffer held before";
  for (const engine::StoreEntries& entries : cases) {
    const std::string expected = TreeStoreFile(entries);
    EXPECT_EQ(platform::FormatStoreFile(entries), expected);
    platform::FormatStoreFileInto(reused, entries);
    EXPECT_EQ(reused, expected);
    for (const auto& [key, value] : entries)
      EXPECT_EQ(platform::FormatStoreEntry(value), TreeEntry(value).dump(-1, ' ', false, TreeJson::error_handler_t::replace))
          << key;
  }
}
