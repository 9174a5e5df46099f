// The analytics file of headless runs, read as a developer would: one JSON
// line per report, the same reports the event log shows being made.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "integration/support/event_log_reader.hpp"
#include "integration/support/file_text.hpp"
#include "integration/support/run_program.hpp"

namespace fs = std::filesystem;

namespace {

// Parsing does not throw: a malformed line becomes a discarded value and keeps its place, so line
// numbers still match and an is_object check can point to it. A file that is not there gives an
// empty list.
std::vector<nlohmann::json> ReadLines(const fs::path& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
  return lines;
}

// Needs lines that are objects, since value() throws on anything else. An object with no event
// field counts as no match.
int Count(const std::vector<nlohmann::json>& lines, const std::string& event) {
  int n = 0;
  for (const auto& l : lines) n += l.value("event", "") == event;
  return n;
}

// Gives each test a randomly named folder, in which the files of each run are told apart by the
// run's name. Using a name twice continues on the same data folder, which is how a test plays a
// second session.
class AnalyticsRuns : public ::testing::Test {
 protected:
  AnalyticsRuns() {
    std::random_device seed;
    dir = fs::temp_directory_path() / ("lanecode-analytics-" + std::to_string(seed()));
    fs::create_directories(dir);
  }
  ~AnalyticsRuns() override {
    // A test that stops at a failed ASSERT never reaches its own unsetenv, and the variable would
    // then steer the runs of later tests.
    unsetenv("LANECODE_ASSETS");
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // A headless run on a data folder of its own; its exit status.
  int Run(const std::string& name, std::vector<std::string> args) {
    args.insert(args.begin(),
                {"--headless", "--data-dir", (dir / (name + "-data")).string(), "--event-log",
                 (dir / (name + "-events.jsonl")).string(), "--report", (dir / (name + "-report.json")).string()});
    return RunProgram(args, (dir / (name + "-stderr.txt")).string());
  }
  // The seed is passed on each time, so that runs can be repeated; the tests choose how many
  // levels to play.
  std::vector<std::string> Played(const std::string& levels, const std::string& seed = "9") {
    return {"--autoplay", "--seed", seed, "--levels", levels, "--seconds", "3000"};
  }
  fs::path dir;
};

TEST_F(AnalyticsRuns, TwentyLevelsReportWhatTheEventLogShowsAndTheReportCounts) {
  std::vector<std::string> args = Played("20");
  args.insert(args.end(), {"--analytics-log", (dir / "analytics.jsonl").string()});
  ASSERT_EQ(Run("run", args), 0) << ReadFile(dir / "run-stderr.txt");
  EXPECT_FALSE(fs::exists(dir / "run-data" / "analytics.jsonl")) << "the file named on the command line serves instead";
  const std::vector<nlohmann::json> lines = ReadLines(dir / "analytics.jsonl");
  // Keeps the comparisons below from passing on a nearly empty log.
  ASSERT_GT(lines.size(), 100u);

  // The reports the hub made, as the event log recorded them.
  std::vector<std::pair<std::string, nlohmann::json>> made;
  // Counts by kind from the event log, to be set against the counts by kind from the analytics
  // file. A kind that never occurred has no entry in either map, so it does not disturb the
  // comparison.
  std::map<std::string, int> marked;
  const std::set<std::string> markedKinds = {"LevelStarted",
                                             "LevelFinished",
                                             "CarSteerCompleted",
                                             "CarStopped",
                                             "CarTimedOut",
                                             "CarCrashed",
                                             "ComboMultiplierChanged",
                                             "ReviveUsed",
                                             "ReviveDeclined",
                                             "CollectibleUnlocked",
                                             "CollectionPanelRequested",
                                             "RatingSubmitted",
                                             "AdRequested",
                                             "AdFinished",
                                             "AdLureShown",
                                             "DailyActivityDetected"};
  for (const Entry& e : ReadLog(dir / "run-events.jsonl")) {
    // One pass collects two views of the run: the reports as they were made, and the game events
    // that should each have caused one.
    if (e.event == "AnalyticsEventInvoked") made.emplace_back(e.fields["EventId"], e.fields["Parameters"]);
    if (markedKinds.count(e.event)) ++marked[e.event];
  }
  // Has to stop the test on a mismatch, because the loop below reads made at the index of each
  // line.
  ASSERT_EQ(lines.size(), made.size()) << "every report made after the consent reached the file";
  std::map<std::string, int> reported;
  for (size_t i = 0; i < lines.size(); ++i) {
    const nlohmann::json& l = lines[i];
    ASSERT_TRUE(l.is_object()) << "line " << i + 1;
    // Numbering starts at 1 and has no gaps, so a lost or reordered line shows here.
    EXPECT_EQ(l["seq"], i + 1);
    EXPECT_EQ(l["event"], made[i].first) << "line " << i + 1;
    EXPECT_EQ(l["parameters"], made[i].second) << "line " << i + 1;
    for (const char* global : {"Currency", "LevelIndex", "UnlockProgress"})
      EXPECT_TRUE(l["parameters"].contains(global)) << global << " on line " << i + 1;
    for (const char* field : {"frame", "gameTime", "utc", "sessionStart", "version"})
      EXPECT_TRUE(l.contains(field)) << field;
    EXPECT_EQ(l["platform"], "Headless");
    ++reported[l["event"]];
  }
  // Comparing whole maps catches a missing report, a double one and a report of a kind not in the
  // set.
  EXPECT_EQ(reported, marked) << "each marked event once, nothing else";

  EXPECT_EQ(lines.front()["event"], "DailyActivityDetected");
  // Parameter values are strings, even for flags and numbers. The data folder is new, so this is
  // the first session and no days have run in a row.
  EXPECT_EQ(lines.front()["parameters"]["IsFirstDailySession"], "true");
  EXPECT_EQ(lines.front()["parameters"]["ConsecutiveDaysCount"], "0");
  const nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "run-report.json"));
  // The report is a third account of the same run, kept per level, so its numbers are summed
  // before they are compared with the analytics lines.
  int laneChanges = 0, completed = 0;
  for (const auto& level : report["levels"]) {
    laneChanges += level["laneChanges"].get<int>();
    completed += level["result"] == "Completed";
  }
  EXPECT_EQ(Count(lines, "LevelStarted"), report["totals"]["levels"].get<int>());
  EXPECT_EQ(Count(lines, "CarSteerCompleted"), laneChanges);
  int completedReports = 0;
  for (const auto& l : lines)
    if (l["event"] == "LevelFinished") completedReports += l["parameters"]["LevelResult"] == "Completed";
  EXPECT_EQ(completedReports, completed);
  // Makes sure the run included adverts at all, so their reports were among those compared.
  EXPECT_GT(Count(lines, "AdFinished"), 0);
}

TEST_F(AnalyticsRuns, SeededRunsReportAlikeApartFromTheWallClock) {
  std::vector<std::vector<nlohmann::json>> runs;
  // Each run has its own name and so a fresh data folder; a shared one would let the second start
  // from the first one's progress.
  for (const char* name : {"a", "b"}) {
    std::vector<std::string> args = Played("4", "5");
    args.insert(args.end(), {"--analytics-log", (dir / (std::string(name) + ".jsonl")).string()});
    ASSERT_EQ(Run(name, args), 0);
    runs.push_back(ReadLines(dir / (std::string(name) + ".jsonl")));
    for (nlohmann::json& l : runs.back()) {
      // Only these two depend on when the run happened. Frame and game time stay in and must be
      // equal in both runs.
      l.erase("utc");
      l.erase("sessionStart");
    }
  }
  // Two empty lists would be equal as well.
  ASSERT_FALSE(runs[0].empty());
  EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(AnalyticsRuns, NothingIsWrittenBeforeThePolicyIsAccepted) {
  // Without the autoplay option nobody accepts the policy during these five seconds.
  ASSERT_EQ(Run("waiting", {"--seconds", "5", "--analytics-log", (dir / "waiting.jsonl").string()}), 0);
  bool madeAReport = false;
  for (const Entry& e : ReadLog(dir / "waiting-events.jsonl")) madeAReport |= e.event == "AnalyticsEventInvoked";
  // Shows there was something to write, so the absence of the file means the report was held back.
  EXPECT_TRUE(madeAReport);
  EXPECT_FALSE(fs::exists(dir / "waiting.jsonl"));

  // The repeated name picks up the earlier data folder, and leaving out the log option tests the
  // default place of the file.
  ASSERT_EQ(Run("waiting", Played("1")), 0) << "the same data folder, now with a player who accepts";
  const std::vector<nlohmann::json> lines = ReadLines(dir / "waiting-data" / "analytics.jsonl");
  ASSERT_FALSE(lines.empty()) << "by default the file is in the data folder";
  // The second run of the day (or, past midnight, the first of the next one).
  const nlohmann::json& daily = lines.front()["parameters"];
  EXPECT_EQ(lines.front()["event"], "DailyActivityDetected");
  EXPECT_TRUE((daily["IsFirstDailySession"] == "false" && daily["ConsecutiveDaysCount"] == "0") ||
              (daily["IsFirstDailySession"] == "true" && daily["ConsecutiveDaysCount"] == "1"))
      << daily;
}

TEST_F(AnalyticsRuns, AFullDiskIsReportedOnceAndTheGamePlaysOn) {
  std::vector<std::string> args = Played("3");
  // On Linux this device opens normally and then fails each write for lack of space, so the error
  // comes while the game is running and not at the start.
  args.insert(args.end(), {"--analytics-log", "/dev/full"});
  ASSERT_EQ(Run("full", args), 0);
  const std::string stderrText = ReadFile(dir / "full-stderr.txt");
  size_t mentions = 0;
  // Searching on from one past the last hit counts each mention. Three levels make many reports,
  // so a message for each failed write would give far more than one.
  for (size_t at = stderrText.find("analytics:"); at != std::string::npos; at = stderrText.find("analytics:", at + 1))
    ++mentions;
  EXPECT_EQ(mentions, 1u) << stderrText;
  EXPECT_NE(stderrText.find("No space left on device"), std::string::npos) << stderrText;
  // All three levels were still played, so the failed log did not cut the run short.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(dir / "full-report.json"))["totals"]["levels"], 3);
}

TEST_F(AnalyticsRuns, AnAnalyticsLogThatCannotBeWrittenIsACommandLineError) {
  // The parent folders do not exist, so the file cannot even be opened. Unlike the full disk, this
  // ends the run with status 1.
  EXPECT_EQ(Run("bad", {"--seconds", "1", "--analytics-log", (dir / "no" / "such" / "folder.jsonl").string()}), 1);
  EXPECT_NE(ReadFile(dir / "bad-stderr.txt").find("cannot write the analytics log"), std::string::npos);
}

TEST_F(AnalyticsRuns, KeysNeverShowInTheClear) {
  const fs::path bundle = dir / "assets";
  // Here the name is a compile-time path to the staged assets; the environment variable of the
  // same name, set below, points the run to this copy.
  fs::copy(LANECODE_ASSETS, bundle, fs::copy_options::recursive);
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the run reads it.
  std::ofstream(bundle / "services" / "KeyManagement" / "KeyManager.json", std::ios::trunc) << R"({"type": "KeyManager",
             "analyticsKey": {"androidKey": "ANALYTICS-KEY-7f3a", "iOSKey": "ANALYTICS-KEY-ios-7f3a"},
             "adSdkKey": {"key": "sandbox:init=0.5,load=0.5,fail=0,countdown=1"},
             "rewardedAdUnit": {"androidKey": "unit", "iOSKey": "unit"},
             "attributionKey": {"key": "ATTRIBUTION-KEY-91c2"},
             "appStoreAppId": {"key": "STORE-ID-5510"}})";
  setenv("LANECODE_ASSETS", bundle.string().c_str(), 1);
  std::vector<std::string> args = Played("2");
  args.insert(args.end(), {"--analytics-log", (dir / "keyed.jsonl").string()});
  ASSERT_EQ(Run("keyed", args), 0);
  unsetenv("LANECODE_ASSETS");
  // Without any output, the search below would find nothing and prove nothing.
  ASSERT_FALSE(ReadLines(dir / "keyed.jsonl").empty()) << "the key configured the backend";
  // Covers what the run leaves behind: the analytics file, event log, error output, report and
  // saved preferences.
  for (const fs::path& file : {dir / "keyed.jsonl", dir / "keyed-events.jsonl", dir / "keyed-stderr.txt",
                               dir / "keyed-report.json", dir / "keyed-data" / "prefs.json"}) {
    const std::string text = ReadFile(file);
    // Searches for the start of each key and not the full value, so a key cut short after that
    // part is found too, and one entry covers the variants for both platforms.
    for (const char* key : {"ANALYTICS-KEY", "ATTRIBUTION-KEY", "STORE-ID"})
      EXPECT_EQ(text.find(key), std::string::npos) << key << " in " << file;
  }
}

}  // namespace
