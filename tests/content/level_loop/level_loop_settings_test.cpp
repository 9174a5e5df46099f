/*
 * Checks that the end-of-level settings load from the shipped asset, and that Parse reports what
 * it cannot use while keeping the defaults. An empty report means no problem.
 */
#include "content/level_loop/level_loop_settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources.hpp"

TEST(LevelLoopSettings, TheShippedAssetReadsWhole) {
  // The resource root is shared by the whole process, so it is saved here and put back for the
  // tests that follow.
  const std::string previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot((std::filesystem::path(__FILE__).parent_path() / "../../../assets").string());
  LevelLoopSettings settings;
  EXPECT_EQ(settings.Load(), "");
  EXPECT_GT(settings.scoreToCurrencyMultiplier, 0);
  EXPECT_FALSE(settings.scoreToRewardProgressMultiplier.Keys().empty());
  engine::Resources::SetRoot(previousRoot);
}

// A bad field is named and keeps its default; the good ones still apply.
TEST(LevelLoopSettings, BadFieldsAreNamedAndKeepTheirDefaults) {
  struct Case {
    const char* json;
    const char* problem;  // a part of the report; empty for none
  };
  // Each bad case spoils one field and sets toastSeconds to a good 3, before or after it, so a
  // parser that stops at the first problem fails. The 1e12 count is a proper number but too large
  // to accept.
  const Case cases[] = {
      {R"({"scoreToCurrencyMultiplier": -1, "toastSeconds": 3})", "scoreToCurrencyMultiplier"},
      {R"({"currencyRewardCount": "many", "toastSeconds": 3})", "currencyRewardCount"},
      {R"({"toastSeconds": 3, "scoreToRewardProgressMultiplierCurve": 7})", "scoreToRewardProgressMultiplierCurve"},
      {R"({"toastSeconds": 3, "currencyRewardCount": 1e12})", "currencyRewardCount"},
      {R"({"toastSeconds": 3})", ""},
  };
  for (const Case& c : cases) {
    LevelLoopSettings defaults, settings;
    const std::string problems = settings.Parse(c.json);
    // An empty string starts with its terminator, so this is false for the last case, which must
    // give no report at all.
    if (*c.problem)
      EXPECT_NE(problems.find(c.problem), std::string::npos) << c.json << " -> " << problems;
    else
      EXPECT_EQ(problems, "") << c.json;
    EXPECT_FLOAT_EQ(settings.toastSeconds, 3) << c.json;
    EXPECT_FLOAT_EQ(settings.scoreToCurrencyMultiplier, defaults.scoreToCurrencyMultiplier) << c.json;
    EXPECT_EQ(settings.currencyRewardCount, defaults.currencyRewardCount) << c.json;
    EXPECT_EQ(settings.scoreToRewardProgressMultiplier.Keys().size(),
              defaults.scoreToRewardProgressMultiplier.Keys().size())
        << c.json;
  }
}

TEST(LevelLoopSettings, NotAnObjectIsReportedAndChangesNothing) {
  // The third text holds a good toastSeconds but lacks its closing brace: the 3 must not be
  // applied from a document that fails to parse.
  for (const char* json : {"", "[1, 2]", "{\"toastSeconds\": 3", "null"}) {
    LevelLoopSettings settings;
    EXPECT_NE(settings.Parse(json), "") << json;
    EXPECT_FLOAT_EQ(settings.toastSeconds, LevelLoopSettings{}.toastSeconds) << json;
  }
}
