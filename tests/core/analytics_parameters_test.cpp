// The parameters of a report behave as the sorted map they replace, inside
// the object or, past its room, on the heap.
#include "core/analytics_parameters.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Makes the same change to a std::map and to the parameters, and compares the whole contents after
// each one, so a failure names the first step that diverged.
TEST(AnalyticsParameters, BehavesAsASortedMapOfTexts) {
  std::map<std::string, std::string> expected;
  AnalyticsParameters parameters;
  // Enough pairs and long texts to leave the object's room half-way.
  for (int round = 0; round < 3; ++round) {
    // The names come unsorted and include an empty one and one with bytes above ASCII. Later
    // rounds replace values, so seven names remain.
    for (const char* name : {"LevelIndex", "", "Currency", "ZZ", "a", "CollectibleId", "\xc3\xa9t\xc3\xa9"}) {
      // The padding grows by 40 characters a round: none, then 40, then 80.
      const std::string value = std::string(name) + std::to_string(round) + std::string(round * 40, 'v');
      parameters.Set(name, value);
      expected[name] = value;
      ASSERT_EQ(parameters.ToMap(), expected) << "after setting \"" << name << "\" in round " << round;
    }
  }
  EXPECT_EQ(parameters.Size(), expected.size());
  EXPECT_FALSE(parameters.Add("Currency", "other")) << "a name with a value keeps it";
  EXPECT_EQ(parameters.Find("Currency"), expected["Currency"]);
  EXPECT_TRUE(parameters.Add("UnlockProgress", "0.25"));
  EXPECT_EQ(parameters.Find("UnlockProgress"), "0.25");
  EXPECT_FALSE(parameters.Find("Missing").has_value());
  std::string order;
  for (const auto& [name, value] : parameters) order += std::string(name) + ",";
  // The leading comma is the empty name, which sorts first. Order goes by byte value: capitals
  // before "a", and the bytes from 0xC3 last.
  EXPECT_EQ(order, ",CollectibleId,Currency,LevelIndex,UnlockProgress,ZZ,a,\xc3\xa9t\xc3\xa9,");
}

TEST(AnalyticsParameters, CopiesAndMovesKeepThePairs) {
  // A name given twice keeps its last value, so b ends as 3.
  const AnalyticsParameters small = {{"b", "2"}, {"a", "1"}, {"b", "3"}};
  EXPECT_EQ(small.ToMap(), (std::map<std::string, std::string>{{"a", "1"}, {"b", "3"}}));
  AnalyticsParameters large(std::map<std::string, std::string>{{"x", std::string(1000, 'x')}, {"y", "1"}});
  // The copy is taken before the move, because large is not to be read afterwards.
  AnalyticsParameters copy = large;
  AnalyticsParameters moved = std::move(large);
  EXPECT_EQ(copy, moved);
  EXPECT_EQ(moved.Find("x")->size(), 1000u);
  EXPECT_FALSE(copy == small);

  const AnalyticsText shortId = "CollectibleUnlocked";
  const AnalyticsText longId(std::string(100, 'n'));
  AnalyticsText copied = longId;
  EXPECT_EQ(shortId.View(), "CollectibleUnlocked");
  EXPECT_EQ(copied.View(), std::string(100, 'n'));
  // Goes from a long text to a short one in the same object; nothing of the old text may remain.
  copied.Assign("short");
  EXPECT_EQ(copied.View(), "short");
}

}  // namespace
