#include "platform/store/store_format.hpp"

#include <gtest/gtest.h>

#include <cmath>

TEST(StoreFormat, WritesPlainJsonOneMemberPerLine) {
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
  for (const Case& c : cases) {
    engine::StoreEntries entries{{"kept", int32_t{1}}};
    std::string error;
    EXPECT_FALSE(platform::ParseStoreFile(c.text, entries, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    EXPECT_EQ(entries.size(), 1u) << "nothing of a rejected file is taken";
  }
}

TEST(StoreFormat, OneEntryAloneRoundTrips) {
  for (const engine::StoreValue& value : {engine::StoreValue(int32_t{-4}), engine::StoreValue(1e-7f),
                                          engine::StoreValue(std::string("{\"json\": [1]}"))}) {
    const std::string text = platform::FormatStoreEntry(value);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    engine::StoreValue back;
    std::string error;
    ASSERT_TRUE(platform::ParseStoreEntry(text, back, error)) << error;
    EXPECT_EQ(back, value) << text;
  }
  engine::StoreValue out;
  std::string error;
  EXPECT_FALSE(platform::ParseStoreEntry("i:42", out, error));
}
