// UTF-8 against JavaScript's UTF-16: what survives a trip, and where a byte
// offset falls in the string.
#include "platform/analytics/js_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::RoundTripsThroughJavaScript;
using platform::Utf16Units;

TEST(JsText, OnlyWellFormedTextWithoutNulRoundTrips) {
  struct Case {
    std::string text;
    bool roundTrips;
  };
  const Case cases[] = {
      {"", true},
      {"{\"event\":\"LevelStarted\"}\n", true},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x97", true},  // 2, 3 and 4 bytes
      {std::string("a\0b", 3), false},                     // the C string ends at NUL
      {"\x80", false},                                     // a continuation byte first
      {"\xC3", false},                                     // cut short
      {"\xC3(", false},                                    // no continuation
      {"\xC0\xAF", false},                                 // overlong
      {"\xE0\x80\xAF", false},                             // overlong, three bytes
      {"\xED\xA0\x80", false},                             // a surrogate
      {"\xF4\x90\x80\x80", false},                         // beyond U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\xFF", false},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundTripsThroughJavaScript(c.text), c.roundTrips) << c.text;
}

TEST(JsText, UnitsCountCharactersAndSurrogatePairs) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x97z";  // a é € 🚗 z
  EXPECT_EQ(Utf16Units(text, 0), 0u);
  EXPECT_EQ(Utf16Units(text, 1), 1u);
  EXPECT_EQ(Utf16Units(text, 3), 2u);
  EXPECT_EQ(Utf16Units(text, 6), 3u);
  EXPECT_EQ(Utf16Units(text, 10), 5u) << "a character beyond U+FFFF is two units";
  EXPECT_EQ(Utf16Units(text, text.size()), 6u);
  EXPECT_EQ(Utf16Units(text, 99), 6u);
  EXPECT_EQ(Utf16Units("\xED\xA0\x80x", 3), 1u) << "a lone surrogate as JavaScript writes it";
}

}  // namespace
