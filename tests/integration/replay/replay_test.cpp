// Replays of whole headless runs, through the program's command line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/checksum.hpp"
#include "integration/support/event_log_reader.hpp"
#include "integration/support/file_text.hpp"
#include "integration/support/run_program.hpp"

namespace fs = std::filesystem;

namespace {

// Binary mode writes the bytes unchanged, so a checksum taken over the text still fits the file.
// The temporary stream closes at the end of the statement, before a run opens the file.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

int Count(const std::vector<Entry>& log, const std::string& event) {
  int n = 0;
  for (const Entry& e : log) n += e.event == event;
  return n;
}

class ReplayRuns : public ::testing::Test {
 protected:
  // The random suffix keeps tests that run side by side out of each other's files. The xdg folder
  // starts empty, which lets a test check later that nothing was written there.
  ReplayRuns() {
    std::random_device seed;
    dir = fs::temp_directory_path() / ("lanecode-replay-" + std::to_string(seed()));
    fs::create_directories(dir / "xdg");
    setenv("LANECODE_ASSETS", LANECODE_ASSETS, 1);
    // A replay must never reach the player's own data folder.
    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
  }
  ~ReplayRuns() override {
    unsetenv("LANECODE_ASSETS");
    // With an error_code a failed removal is not thrown; an exception leaving a destructor would
    // end the test program.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The name picks both output files: "recorded" gives recorded.jsonl and recorded-stderr.txt, so
  // the runs of one test need different names to keep their results apart. The tests expect 0 for
  // a run that worked and 2 for a refused replay.
  int Run(const std::string& name, std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--event-log", (dir / (name + ".jsonl")).string()});
    return RunProgram(args, (dir / (name + "-stderr.txt")).string());
  }
  fs::path dir;
};

TEST_F(ReplayRuns, ARecordedRunOfTheBuiltInPlayerReplaysToTheSameEventLog) {
  // The first run leaves progress behind, so the recorded one starts from a
  // saved game rather than a first launch.
  const std::string data = (dir / "data").string();
  ASSERT_EQ(Run("earlier", {"--autoplay", "--seed", "3", "--levels", "1", "--data-dir", data}), 0);
  const std::string store = ReadFile(dir / "data" / "prefs.json");
  ASSERT_NE(store.find("LevelIndexSavable"), std::string::npos);
  ASSERT_EQ(Run("recorded", {"--autoplay", "--seed", "11", "--levels", "3", "--data-dir", data, "--record",
                             (dir / "run.replay").string()}),
            0);
  // No seed, level count or data folder is passed here, so the replay file alone has to supply
  // them, the saved progress included.
  ASSERT_EQ(Run("replayed", {"--replay", (dir / "run.replay").string()}), 0) << ReadFile(dir / "replayed-stderr.txt");

  const std::string recorded = ReadFile(dir / "recorded.jsonl"), replayed = ReadFile(dir / "replayed.jsonl");
  EXPECT_EQ(recorded, replayed);
  // Two empty logs would be equal as well; the counts below prove that the recorded run had
  // something to replay. The three finishes match --levels 3.
  const std::vector<Entry> log = ReadLog(dir / "recorded.jsonl");
  EXPECT_GE(Count(log, "SwipeEndDetected"), 5) << "the run swiped cars";
  EXPECT_GE(Count(log, "CarSteerStarted"), 5);
  EXPECT_EQ(Count(log, "LevelFinished"), 3);
  EXPECT_GE(Count(log, "LevelStartRequested"), 3) << "the run pressed Play";
  // The second level onwards: the replay started from the saved progress.
  EXPECT_NE(ReadFile(dir / "run.replay").find("LevelIndexSavable"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(dir / "xdg")) << "the replay wrote into a data folder";
  EXPECT_EQ(ReadFile(dir / "data" / "prefs.json").find("unreadable"), std::string::npos);
}

TEST_F(ReplayRuns, ARunPlayedFromTheKeyboardReplaysItsKeys) {
  // The policy accepted, the level left, then Tab and Shift-Tab back to Play
  // and Enter: a Shift lost on the way would press another control.
  const std::string keys = "1:Tab,1.2:Enter,4:Escape,7:Tab,7.3:Shift+Tab,7.6:Enter";
  // Nine seconds leave 1.4 after the last key at 7.6, time for the second level start to reach the
  // log.
  ASSERT_EQ(Run("recorded", {"--keys", keys, "--seconds", "9", "--data-dir", (dir / "data").string(), "--record",
                             (dir / "keys.replay").string()}),
            0);
  ASSERT_EQ(Run("replayed", {"--replay", (dir / "keys.replay").string()}), 0) << ReadFile(dir / "replayed-stderr.txt");
  EXPECT_EQ(ReadFile(dir / "recorded.jsonl"), ReadFile(dir / "replayed.jsonl"));
  EXPECT_EQ(Count(ReadLog(dir / "recorded.jsonl"), "LevelStartRequested"), 2) << "the keys started a level twice";
}

// The text with its checksum line made again, as a deliberate edit would.
std::string Resigned(std::string text) {
  // Cuts at the last "crc32 " and hashes all that stands before it, so the new line covers the
  // edited text. A text without that marker makes erase throw std::out_of_range.
  text.erase(text.rfind("crc32 "));
  char line[32];
  std::snprintf(line, sizeof line, "crc32 %08" PRIx32 "\n", engine::Crc32(text));
  return text + line;
}

TEST_F(ReplayRuns, ADamagedOrForeignReplayIsRefusedWithAMessage) {
  ASSERT_EQ(Run("recorded", {"--autoplay", "--seed", "5", "--seconds", "6", "--data-dir", (dir / "data").string(),
                             "--record", (dir / "good.replay").string()}),
            0);
  const std::string good = ReadFile(dir / "good.replay");
  ASSERT_FALSE(good.empty());
  std::string changed = good;
  // One flipped bit leaves the length and the checksum line as they were, so only the contents
  // disagree with the checksum.
  changed[changed.size() / 2] ^= 0x01;
  std::string foreign = good;
  // The eleven characters replaced are the key and its opening quote, so the 9 lands in front of
  // the recorded version: 1.2 would become 91.2, which still matches "made by version 9".
  foreign.replace(foreign.find("\"version\":\""), 11, "\"version\":\"9");
  // The last two cases are signed again so that their checksum holds and the version or the format
  // is what gets them refused.
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"changed", changed, "damaged"},
      {"truncated", good.substr(0, good.size() * 2 / 3), "cut short"},
      {"foreign", Resigned(foreign), "made by version 9"},
      {"later-format", Resigned("lanecode-replay 2" + good.substr(good.find('\n'))), "format 2"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / (std::string(c.name) + ".replay");
    WriteFile(file, c.text);
    EXPECT_EQ(Run(c.name, {"--replay", file.string()}), 2) << c.name;
    const std::string said = ReadFile(dir / (std::string(c.name) + "-stderr.txt"));
    EXPECT_NE(said.find("cannot play the replay " + file.string() + ": "), std::string::npos) << said;
    EXPECT_NE(said.find(c.message), std::string::npos) << c.name << ": " << said;
    EXPECT_FALSE(fs::exists(dir / (std::string(c.name) + ".jsonl"))) << c.name << " started a game";
  }
}

}  // namespace
