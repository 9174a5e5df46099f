#pragma once
// The command line. Parse() never exits: it reports what is wrong and the
// caller prints it and exits with status 2.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.hpp"

namespace app {

// A key pressed (and released) by --keys at a moment of game time.
struct TimedKey {
  double seconds = 0;
  platform::Key key = platform::Key::Unknown;
  bool shift = false;
};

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
  // --keys: pressed in this order, each at its game time.
  std::vector<TimedKey> keys;
  // --check-text PX: the smallest readable text, in CSS pixels; texts drawn
  // smaller, clipped or past their card are reported on standard error.
  std::optional<double> checkText;
  // Where the replay of this run is written at its end.
  std::string record;
  // A replay to play instead of taking input: it brings its own seed,
  // language, screen and saved game, and never touches the data folder.
  std::string replay;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
