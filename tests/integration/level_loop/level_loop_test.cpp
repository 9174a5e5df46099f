// Twenty levels round the whole loop with the built-in player: crashes and
// revives, summaries with their currency and reward progress, rewards taken
// and declined, the sandbox ad waited out and closed; then a second run on
// the same data folder goes on from there. The novice plays the levels from
// 41 on, where it fails now and then and so goes through the revives too.
#include <gtest/gtest.h>

#include "integration/support/event_log_reader.hpp"
#include "integration/support/file_text.hpp"
#include "integration/support/run_program.hpp"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {
constexpr const char* kSeed = "9";
constexpr const char* kSkill = "novice";
constexpr int kFirstLevelIndex = 40;
// Far beyond twenty levels of play: a run that reaches it is stuck somewhere.
constexpr double kSafetySeconds = 3000;

class LevelLoop : public ::testing::Test {
 protected:
  LevelLoop() {
    std::random_device seed;
    dir = fs::temp_directory_path() / ("lanecode-loop-" + std::to_string(seed()));
    fs::create_directories(dir / "data");
  }
  ~LevelLoop() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // One run on the shared data folder; its report.
  nlohmann::json Run(const std::string& name, int levels, const char* seed = kSeed) {
    const std::vector<std::string> args = {"--headless", "--autoplay", "--skill", kSkill, "--seed", seed, "--levels",
                                           std::to_string(levels),
                                           "--seconds", std::to_string(kSafetySeconds), "--data-dir",
                                           (dir / "data").string(), "--report", (dir / (name + ".json")).string(),
                                           "--event-log", (dir / (name + ".jsonl")).string()};
    EXPECT_EQ(RunProgram(args), 0);
    return nlohmann::json::parse(ReadFile(dir / (name + ".json")), nullptr, false);
  }
  fs::path dir;
};

// A store file whose game state is at this level, with the policy accepted.
std::string SaveAtLevel(int levelIndex) {
  const nlohmann::json state = nlohmann::json::array(
      {{{"$type", "LevelIndexSavable, Lanecode"}, {"Value", levelIndex}},
       {{"$type", "PolicyAcceptedSavable, Lanecode"}, {"Value", true}}});
  const nlohmann::json store = {{"format", 1},
                                {"entries", {{"DefaultGameState", {{"type", "string"}, {"value", state.dump()}}}}}};
  return store.dump();
}

int Count(const std::vector<Entry>& log, const std::string& event) {
  int n = 0;
  for (const Entry& e : log) n += e.event == event;
  return n;
}

// Walks the log as the player lives it: each play from home ends in a
// summary or a refused revive and then the transition home; a failure is
// offered a revive, the first one of a play is taken, a later one declined.
void ExpectEveryPlayGoesRoundTheLoop(const std::vector<Entry>& log, int minimumPlays) {
  bool inPlay = false, revived = false, failedOpen = false, waitingForHome = false;
  int plays = 0;
  for (const Entry& e : log) {
    if (e.event == "LevelStartRequested") {
      EXPECT_FALSE(inPlay) << "a play starts from home";
      inPlay = true;
      revived = false;
      ++plays;
    } else if (e.event == "LevelFinished" && e.fields.value("LevelResult", "") == "Failed") {
      failedOpen = true;
    } else if (e.event == "AdRequested" && e.fields.value("SourceId", "") == "Revive") {
      EXPECT_TRUE(failedOpen) << "a revive is asked for only after a failure";
      EXPECT_FALSE(revived) << "only the first failure of a play is revived";
    } else if (e.event == "ReviveUsed") {
      EXPECT_TRUE(failedOpen);
      failedOpen = false;
      revived = true;
    } else if (e.event == "ReviveDeclined") {
      EXPECT_TRUE(failedOpen);
      failedOpen = false;
      waitingForHome = true;
    } else if (e.event == "LevelSummaryFinished") {
      waitingForHome = true;
    } else if (e.event == "LevelTransitionFinished") {
      EXPECT_TRUE(waitingForHome) << "the transition follows the end of the level's screens";
      waitingForHome = false;
      inPlay = false;
    }
  }
  EXPECT_FALSE(inPlay) << "the run ends back home";
  EXPECT_GE(plays, minimumPlays);
}

// Every ad shown is closed with an answer, and a completed view pays once.
void ExpectEveryAdIsAnswered(const std::vector<Entry>& log) {
  int open = 0;
  for (const Entry& e : log) {
    if (e.event == "AdStarted") {
      EXPECT_EQ(open, 0) << "one ad at a time";
      ++open;
    } else if (e.event == "AdFinished" && e.fields.value("AdResult", "") == "Skipped" && open > 0) {
      --open;  // the close of the view
    } else if (e.event == "AdFinished" && e.fields.value("AdResult", "") == "NotReady" && open > 0) {
      --open;  // a view that could not be displayed
    }
  }
  EXPECT_EQ(open, 0);
}
}  // namespace

TEST_F(LevelLoop, TwentyLevelsGoRoundTheWholeLoopAndTheNextRunGoesOnFromThere) {
  std::ofstream(dir / "data" / "prefs.json") << SaveAtLevel(kFirstLevelIndex);
  const nlohmann::json first = Run("first", 20);
  ASSERT_TRUE(first.is_object());
  const nlohmann::json& totals = first["totals"];
  const nlohmann::json& loop = first["loop"];
  EXPECT_EQ(totals["levels"], 20);
  EXPECT_LT(totals["gameSeconds"].get<double>(), kSafetySeconds - 1) << "the run got stuck";

  const std::vector<Entry> log = ReadLog(dir / "first.jsonl");
  ExpectEveryPlayGoesRoundTheLoop(log, 20);
  ExpectEveryAdIsAnswered(log);

  // The report's tally agrees with the events, and the wallet with the tally.
  EXPECT_EQ(loop["summaries"], totals["completed"]);
  EXPECT_EQ(loop["summaries"], Count(log, "LevelSummaryStarted"));
  EXPECT_EQ(loop["revivesUsed"], Count(log, "ReviveUsed"));
  EXPECT_GE(loop["revivesUsed"].get<int>(), 1);
  EXPECT_GE(loop["doublingsTaken"].get<int>(), 1);
  EXPECT_GE(loop["rewardsTaken"].get<int>(), 1);
  EXPECT_GE(loop["rewardsDeclined"].get<int>(), 1);
  EXPECT_EQ(loop["rewardsOffered"], Count(log, "RewardPanelRequested"));
  EXPECT_EQ(loop["carsUnlocked"], Count(log, "CollectibleUnlocked"));
  EXPECT_EQ(loop["carsUnlocked"].get<int>(), loop["carsBought"].get<int>() + loop["carsFromRewards"].get<int>());
  EXPECT_GT(loop["currencyEarned"].get<int>(), 0);
  EXPECT_EQ(loop["currency"].get<int>(), loop["currencyEarned"].get<int>() - loop["currencySpent"].get<int>())
      << "a save without currency starts with none";
  const int progress = loop["rewardProgress"];
  EXPECT_TRUE(progress >= 0 && progress < 100) << progress;

  int lastCompleted = -1;
  for (const Entry& e : log)
    if (e.event == "LevelFinished" && e.fields.value("LevelResult", "") == "Completed")
      lastCompleted = e.fields.value("LevelIndex", -1);
  ASSERT_GE(lastCompleted, 0);

  const nlohmann::json second = Run("second", 2);
  ASSERT_TRUE(second.is_object());
  ASSERT_FALSE(second["levels"].empty());
  EXPECT_EQ(second["levels"][0]["index"], lastCompleted + 1) << "the next run starts at the level after the last one";
  const nlohmann::json& next = second["loop"];
  EXPECT_EQ(next["currency"].get<int>() - next["currencyEarned"].get<int>() + next["currencySpent"].get<int>(),
            loop["currency"].get<int>())
      << "the next run starts with the currency the first one ended with";
}

// A hand-made level whose closed-lane car never finds a gap: the traffic
// beside it runs bumper to bumper for longer than two waits. Every play of it
// fails twice: the player revives the first failure and declines the second.
std::string JammedLevel() {
  nlohmann::json spawns = nlohmann::json::array({{{"LaneIndex", 1}, {"Time", 0}}});
  for (int i = 0; i < 80; ++i)
    for (int lane : {0, 2}) spawns.push_back({{"LaneIndex", lane}, {"Time", 0.45 * i}});
  return nlohmann::json{{"type", "CustomLevel"}, {"LevelIndex", 0}, {"LayoutIndex", 0}, {"CustomCarSpawns", spawns}}.dump();
}

TEST_F(LevelLoop, APlayThatFailsTwiceRevivesTheFirstFailureAndDeclinesTheSecond) {
  const fs::path bundle = dir / "assets";
  fs::copy(LANECODE_ASSETS, bundle, fs::copy_options::recursive);
  std::ofstream(bundle / "levels" / "Level1.json") << JammedLevel();
  setenv("LANECODE_ASSETS", bundle.c_str(), 1);
  std::ofstream(dir / "data" / "prefs.json") << SaveAtLevel(0);
  const nlohmann::json report = Run("jammed", 3);
  unsetenv("LANECODE_ASSETS");
  ASSERT_TRUE(report.is_object());
  const std::vector<Entry> log = ReadLog(dir / "jammed.jsonl");
  ExpectEveryPlayGoesRoundTheLoop(log, 3);
  ExpectEveryAdIsAnswered(log);
  EXPECT_EQ(Count(log, "ReviveUsed"), 3);
  EXPECT_EQ(Count(log, "ReviveDeclined"), 3);
  EXPECT_EQ(report["loop"]["revivesUsed"], Count(log, "ReviveUsed"));
  for (const auto& level : report["levels"]) EXPECT_EQ(level["result"], "Failed");
}

TEST_F(LevelLoop, ASeededRunRepeatsItsLoopToTheEvent) {
  Run("a", 4);
  fs::remove_all(dir / "data");
  fs::create_directories(dir / "data");
  Run("b", 4);
  const std::string a = ReadFile(dir / "a.jsonl");
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, ReadFile(dir / "b.jsonl"));
}
