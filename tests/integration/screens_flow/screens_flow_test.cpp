/*
 * Runs the whole program headless and checks from its event log in which order the screens follow
 * each other. Each test has its own temporary data folder; a second run on the same folder acts as
 * the next launch. The log is read into a list, and each search starts at the index an earlier one
 * returned, so finding an event also proves that it came no sooner than the one before.
 */
#include <gtest/gtest.h>

#include "integration/support/event_log_reader.hpp"
#include "integration/support/run_program.hpp"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

class ScreensFlow : public ::testing::Test {
 protected:
  ScreensFlow() {
    std::random_device seed;
    dir = fs::temp_directory_path() / ("lanecode-screens-" + std::to_string(seed()));
    fs::create_directories(dir / "data");
  }
  ~ScreensFlow() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The index of the first entry at or after `from` with this event (and,
  // when given, this field value), or -1.
  int Find(const std::vector<Entry>& log, int from, const std::string& event, const char* field = nullptr,
           const nlohmann::json& value = {}) {
    // The search includes `from` itself, and a negative `from` starts at 0. A missed event passed
    // on as the next start therefore searches the whole log again, so callers must also check each
    // index for -1. An entry without the field yields null, which equals no real value.
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(log.size()); ++i)
      if (log[i].event == event && (!field || log[i].fields.value(field, nlohmann::json()) == value)) return i;
    return -1;
  }
  fs::path dir;
};
}  // namespace

// Policy, level 1 at once, a back click, the transition, then home: the
// home screen's play button (tapped by the player) starts the level again.
TEST_F(ScreensFlow, FirstLaunchPolicyLevelOneBackTransitionHome) {
  const fs::path log = dir / "events.jsonl";
  ASSERT_EQ(RunProgram({"--headless", "--autoplay", "--seed", "5", "--seconds", "20", "--back-after", "5", "--data-dir",
                 (dir / "data").string(), "--event-log", log.string()}),
            0);
  const std::vector<Entry> entries = ReadLog(log);
  ASSERT_FALSE(entries.empty());

  const int accepted = Find(entries, 0, "PolicyAccepted");
  const int firstRequest = Find(entries, 0, "LevelStartRequested");
  ASSERT_GE(accepted, 0);
  ASSERT_GE(firstRequest, 0);
  EXPECT_EQ(entries[firstRequest].fields["Index"], 0);
  // Also fails when no transition finished at all, since Find then returns -1.
  EXPECT_LT(firstRequest, Find(entries, 0, "LevelTransitionFinished")) << "level 1 starts before any home screen";
  EXPECT_GE(Find(entries, 0, "SavableChanged", "Savable", "PolicyAcceptedSavable"), 0);

  const int pause = Find(entries, firstRequest, "PauseToggled", "IsPaused", true);
  const int exited = Find(entries, firstRequest, "LevelFinished", "LevelResult", "Exited");
  ASSERT_GE(pause, 0);
  ASSERT_GE(exited, 0);
  EXPECT_LT(pause, exited) << "the back click pauses before it ends the level";
  EXPECT_EQ(entries[exited].fields["LevelIndex"], 0);

  // The three searches are chained: the cover goes up after the exit, the pause ends under it, and
  // only then does it go away. The checks that follow catch a link that was not found.
  const int coverUp = Find(entries, exited, "LevelTransitionStarted");
  const int resumed = Find(entries, coverUp, "PauseToggled", "IsPaused", false);
  const int coverGone = Find(entries, resumed, "LevelTransitionFinished");
  ASSERT_GE(coverUp, 0);
  ASSERT_GE(resumed, 0);
  ASSERT_GE(coverGone, 0);

  const int homePlay = Find(entries, coverGone, "LevelStartRequested");
  ASSERT_GE(homePlay, 0) << "the home screen came back and its play button was tapped";
  EXPECT_EQ(entries[homePlay].fields["Index"], 0) << "an exit does not advance the level";
  // Starting from the moment the cover is gone leaves out the taps made for the policy and during
  // the level.
  const int tap = Find(entries, coverGone, "TapDetected");
  ASSERT_GE(tap, 0);
  EXPECT_EQ(entries[tap].fields["IsOverUI"], true);
}

TEST_F(ScreensFlow, ASecondLaunchGoesStraightIntoTheUncompletedFirstLevelWithoutThePolicy) {
  const std::string data = (dir / "data").string();
  // The built-in player accepts the policy in this run, and the data folder carries that over to
  // the next one.
  ASSERT_EQ(RunProgram({"--headless", "--autoplay", "--seconds", "2", "--data-dir", data}), 0);
  const fs::path log = dir / "second.jsonl";
  // Without --autoplay nobody taps, so a level start in this log can only come from the program
  // itself.
  ASSERT_EQ(RunProgram({"--headless", "--seconds", "1", "--data-dir", data, "--event-log", log.string()}), 0);
  const std::vector<Entry> entries = ReadLog(log);
  EXPECT_EQ(Find(entries, 0, "PolicyAccepted"), -1);
  const int request = Find(entries, 0, "LevelStartRequested");
  ASSERT_GE(request, 0) << "no tap needed: level index 0 skips the home screen";
  EXPECT_EQ(entries[request].fields["Index"], 0);
}
