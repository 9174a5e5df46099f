#pragma once
// The command line. Parse() never exits: it reports what is wrong and the
// caller prints it and exits with status 2.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool autoplay = false;
  bool help = false;
  std::optional<uint64_t> seed;
  std::optional<double> seconds;
  std::optional<int> levels;
  // With --autoplay: the built-in player taps the level's back button this
  // many seconds of game time into every level.
  std::optional<double> backAfter;
  // With --autoplay: the built-in player's skill profile (empty: the default).
  std::string skill;
  std::string dataDir;
  std::string eventLog;
  // The analytics reports' file, in place of the one in the data folder.
  std::string analyticsLog;
  std::string report;
  std::string language;
  std::string screenshot;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
