// The JSON pieces write what nlohmann::json's dump writes for the same value,
// byte for byte: stored documents and logs must not change with the writer.
#include "engine/json_writer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace {

// The reference text: no indentation, UTF-8 left unescaped, and broken bytes replaced by U+FFFD.
// Without the replace handler, dump would throw on the invalid cases.
std::string TreeText(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Returns only what AppendString added, after checking that the five characters already in the
// buffer survived.
std::string Written(std::string_view text) {
  std::string out = "kept:";  // what the buffer held before stays
  engine::json::AppendString(out, text);
  EXPECT_EQ(out.substr(0, 5), "kept:");
  return out.substr(5);
}

TEST(JsonWriter, StringsMatchTheTreeOnEscapesUnicodeAndBrokenUtf8) {
  // The string with a zero byte is given its length, since it would otherwise end at that byte.
  // The last case puts a multi-byte character and an escape behind a long plain run.
  const std::vector<std::string> cases = {
      "", "plain", "quote \" and backslash \\", "\b\f\n\r\t", std::string("\0\x01\x1f\x7f", 4),
      "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x97",         // 2-, 3- and 4-byte sequences
      "\xff", "\x80", "\xc0\xaf", "\xc1\xbf",              // bytes that start nothing, overlong forms
      "\xe0\x80\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80",  // overlong, a surrogate, above U+10FFFF
      "\xf5\x80", "a\xe2\x82", "\xe2\x82z", "\xf0\x9f\x9a", "\xf0\x9f\x9a\xe2\x82\xac", "\xc3\xc3\xa9",
      std::string(20000, 'x') + "\xe2\x82\xac\n"};
  for (const std::string& text : cases) EXPECT_EQ(Written(text), TreeText(text)) << testing::PrintToString(text);
}

// Random bytes, weighted towards the ones that make and break sequences.
TEST(JsonWriter, RandomBytesMatchTheTree) {
  // A fixed seed repeats the same texts on every run, so a failure can be reproduced.
  std::mt19937 random(7);
  const unsigned char interesting[] = {0x00, 0x0a, 0x1f, 0x22, 0x5c, 0x41, 0x7f, 0x80, 0x9f, 0xa0, 0xbf,
                                       0xc0, 0xc2, 0xdf, 0xe0, 0xed, 0xef, 0xf0, 0xf4, 0xf5, 0xff};
  for (int round = 0; round < 20000; ++round) {
    // Lengths run from 0 to 11, short enough that sequences are often cut off by the end of the
    // text.
    std::string text(random() % 12, '\0');
    for (char& c : text)
      c = static_cast<char>(random() % 2 ? interesting[random() % sizeof interesting] : random() % 256);
    ASSERT_EQ(Written(text), TreeText(text)) << testing::PrintToString(text);
  }
}

TEST(JsonWriter, NumbersMatchTheTree) {
  // NaN and infinity have no JSON number, and dump writes null for them; the writer must do the
  // same.
  const std::vector<float> floats = {0.0f, -0.0f, 0.5f, 0.1f, 1.0f, 3.0f, -2.5f, 1e20f, 1e-7f, 123456.789f,
                                     std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                                     std::nanf(""), std::numeric_limits<float>::infinity()};
  using FloatJson =
      nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;
  for (float f : floats) {
    std::string out;
    // The reference type stores float rather than double. Widened to double, 0.1f would print as
    // 0.10000000149011612 instead of 0.1.
    engine::json::AppendFloat(out, f);
    EXPECT_EQ(out, FloatJson(f).dump()) << f;
  }
  const std::vector<double> doubles = {0.0, 85.35, 1.0 / 3, 1e300, -1e-300, 2.0, std::nan(""), -HUGE_VAL};
  for (double d : doubles) {
    std::string out;
    engine::json::AppendDouble(out, d);
    EXPECT_EQ(out, nlohmann::json(d).dump()) << d;
  }
  // The smallest int64_t has no positive counterpart in its own type, so a writer that simply
  // negates it would overflow.
  for (int64_t i : {int64_t{0}, int64_t{-1}, int64_t{INT32_MIN}, std::numeric_limits<int64_t>::min(),
                    std::numeric_limits<int64_t>::max()}) {
    std::string out;
    engine::json::AppendInt(out, i);
    EXPECT_EQ(out, nlohmann::json(i).dump());
  }
  std::string out;
  // This value is above the int64_t maximum and would come out as -1 if it passed through a signed
  // type.
  engine::json::AppendUnsigned(out, std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(out, nlohmann::json(std::numeric_limits<uint64_t>::max()).dump());
}

}  // namespace
