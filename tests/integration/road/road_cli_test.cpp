// The program as a black box: headless runs with a seed, read back through
// their report and event log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "integration/support/file_text.hpp"

namespace {

namespace fs = std::filesystem;

class RoadCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("road_cli_" + std::to_string(::getpid()) + "_" +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Runs the program; returns its exit status.
  int Run(const std::string& args, const std::string& dataDir) {
    const std::string command = std::string(LANECODE_BINARY) + " --headless --data-dir " + (dir / dataDir).string() +
                                " " + args + " > " + (dir / "out.txt").string() + " 2>&1";
    return std::system(command.c_str());
  }
  nlohmann::json Report(const std::string& name) {
    std::ifstream in(dir / name);
    return nlohmann::json::parse(in);
  }
  fs::path dir;
};

TEST_F(RoadCli, TheBuiltInPlayerCompletesMostOfTheFirstTenLevels) {
  ASSERT_EQ(Run("--autoplay --seed 5 --levels 10 --report " + (dir / "r.json").string(), "data"), 0) << ReadFile(dir / "out.txt");
  nlohmann::json r = Report("r.json");
  ASSERT_EQ(r["levels"].size(), 10u);
  int completed = 0, revives = 0;
  for (const auto& level : r["levels"]) {
    completed += level["result"] == "Completed";
    revives += level["revives"].get<int>();
    EXPECT_GT(level["duration"].get<double>(), 0);
    // Cars that pass while the completion is pending still score.
    if (level["result"] == "Completed") {
      EXPECT_GE(level["passes"], level["requiredPasses"]);
    }
  }
  EXPECT_GE(completed, 8);
  EXPECT_EQ(r["totals"]["completed"], completed);
  EXPECT_GT(r["frameCost"]["frames"].get<int>(), 0);
  // The program counts its heap allocations; steady play is the frames from
  // the second level on.
  ASSERT_TRUE(r["frameCost"]["allocations"].is_number()) << r["frameCost"];
  EXPECT_GT(r["frameCost"]["allocations"].get<int64_t>(), 0) << "the first level builds its road";
  EXPECT_LE(r["steadyFrameCost"]["allocations"], r["frameCost"]["allocations"]);
  EXPECT_LT(r["steadyFrameCost"]["frames"], r["frameCost"]["frames"]);
  EXPECT_GT(r["steadyFrameCost"]["frames"].get<int>(), 0);
  // One line per finish on stdout: a revived level has its failure and its
  // later finish.
  std::istringstream out(ReadFile(dir / "out.txt"));
  int lines = 0;
  for (std::string line; std::getline(out, line);) lines += line.rfind("level ", 0) == 0;
  EXPECT_EQ(lines, 10 + revives);
}

// Nobody accepts the policy on a first launch, so nothing starts; once it
// was accepted (by the built-in player in a first run), the uncompleted first
// level starts by itself and, unplayed, fails by a time-out.
TEST_F(RoadCli, WithoutAPlayerTheFirstLevelFailsByATimeOut) {
  ASSERT_EQ(Run("--seed 2 --seconds 30 --report " + (dir / "none.json").string(), "data"), 0);
  EXPECT_EQ(Report("none.json")["levels"].size(), 0u) << "the policy waits for a tap";
  ASSERT_EQ(Run("--autoplay --seed 2 --seconds 1", "data"), 0);
  ASSERT_EQ(Run("--seed 2 --levels 1 --seconds 120 --report " + (dir / "r.json").string(), "data"), 0)
      << ReadFile(dir / "out.txt");
  nlohmann::json r = Report("r.json");
  ASSERT_EQ(r["levels"].size(), 1u);
  EXPECT_EQ(r["levels"][0]["result"], "Failed");
  EXPECT_GE(r["levels"][0]["timeOuts"].get<int>(), 1);
  EXPECT_EQ(r["levels"][0]["index"], 0);
}

TEST_F(RoadCli, ASeededRunIsReproducibleToTheEvent) {
  for (const char* n : {"1", "2"})
    ASSERT_EQ(Run(std::string("--autoplay --seed 9 --levels 4 --event-log ") + (dir / (std::string("log") + n)).string(),
                  std::string("data") + n),
              0);
  const std::string first = ReadFile(dir / "log1");
  EXPECT_GT(first.size(), 1000u);
  EXPECT_EQ(first, ReadFile(dir / "log2"));

  // "-" writes the same lines to standard output, among the level lines.
  ASSERT_EQ(Run("--autoplay --seed 9 --levels 4 --event-log -", "data3"), 0);
  std::istringstream out(ReadFile(dir / "out.txt"));
  std::string logged;
  for (std::string line; std::getline(out, line);)
    if (line.rfind("{", 0) == 0) logged += line + "\n";
  EXPECT_EQ(logged, first);
}

TEST_F(RoadCli, ACompletedLevelAdvancesTheSavedLevelForTheNextRun) {
  ASSERT_EQ(Run("--autoplay --seed 3 --levels 2 --report " + (dir / "a.json").string(), "data"), 0);
  ASSERT_EQ(Run("--autoplay --seed 3 --levels 1 --report " + (dir / "b.json").string(), "data"), 0);
  nlohmann::json a = Report("a.json"), b = Report("b.json");
  int completed = 0;
  for (const auto& level : a["levels"]) completed += level["result"] == "Completed";
  EXPECT_EQ(b["levels"][0]["index"], completed);
}

}  // namespace
