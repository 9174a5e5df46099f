/*
 * Turns the command line into Options in one pass over its words, where numbers go through strict
 * text parsers before they are stored. Those parsers test the characters first and convert after,
 * since strtoull and strtod by themselves accept signs, blanks and more. The first fault in a word
 * ends the pass with its message. Rules that join two options are checked after the pass, so the
 * order of the words does not matter to them.
 */
#include "app/options.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "app/autoplay_skill.hpp"

namespace app {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits only: no sign, no blank, no other base.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return false;
  // strtoull reports overflow through errno and never clears it, so an older error would refuse a
  // good number. 18446744073709551615 is taken; one more sets ERANGE and is refused.
  errno = 0;
  const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
  if (errno != 0) return false;
  out = v;
  return true;
}

bool ParsePositiveInt(const std::string& text, int& out) {
  uint64_t v = 0;
  // The range is tested on the 64-bit value, before the cast could cut it: with a 32-bit int,
  // 2147483647 is taken and 2147483648 refused, as is 0.
  if (!ParseUnsigned(text, v) || v == 0 || v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
  out = static_cast<int>(v);
  return true;
}

// A plain decimal number: digits with an optional fraction and exponent
// ("2", "0.5", ".5", "1e3"); no sign, blank, hexadecimal or word.
bool IsDecimal(const std::string& text) {
  size_t i = 0, digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // digits counts both sides of the point, so "5." and ".5" pass while "." and "e3" fail.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t exponent = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    // An exponent mark needs digits after it: "1e" and "1e+" are refused.
    if (i == exponent) return false;
  }
  return i == text.size();
}

// A positive decimal number a double holds: a value too small to tell from
// zero is refused like zero, one beyond the largest double like infinity;
// everything between, the smallest subnormals included, is taken.
bool ParsePositiveSeconds(const std::string& text, double& out) {
  if (!IsDecimal(text)) return false;
  const double v = std::strtod(text.c_str(), nullptr);
  // strtod gives infinity for 1e999 and zero for 1e-999; neither gets past this test.
  if (!std::isfinite(v) || v <= 0) return false;
  out = v;
  return true;
}

bool ParseKeyName(const std::string& name, TimedKey& out) {
  static const std::pair<const char*, platform::Key> kNames[] = {
      {"Tab", platform::Key::Tab},     {"Enter", platform::Key::Enter}, {"Space", platform::Key::Space},
      {"Escape", platform::Key::Escape}, {"Left", platform::Key::Left},  {"Right", platform::Key::Right},
      {"Up", platform::Key::Up},       {"Down", platform::Key::Down}};
  const std::string shift = "Shift+";
  // Looking only at position 0 makes this a prefix test: "Shift+Tab" leaves "Tab" with shift set.
  // The rest must match a name in full and in case, so "tab" is refused.
  const bool shifted = name.rfind(shift, 0) == 0;
  const std::string key = shifted ? name.substr(shift.size()) : name;
  for (const auto& [word, k] : kNames)
    if (key == word) {
      out.key = k;
      out.shift = shifted;
      return true;
    }
  return false;
}

// "SECONDS:KEY,SECONDS:KEY,...", in time order.
bool ParseKeys(const std::string& text, std::vector<TimedKey>& out, std::string& error) {
  size_t start = 0;
  // The <= lets an empty last item be seen: "1:Tab," has 6 characters and start becomes 6, so the
  // empty item after the comma is refused. Without that comma start passes the end and the loop
  // stops.
  while (start <= text.size()) {
    const size_t end = std::min(text.find(',', start), text.size());
    const std::string item = text.substr(start, end - start);
    const size_t colon = item.find(':');
    TimedKey k;
    const std::string time = item.substr(0, colon);
    // The colon test must come first: without a colon, colon + 1 wraps to 0 and the whole item
    // would be read as a key name. A time of 0 is fine here, unlike in ParsePositiveSeconds.
    if (colon == std::string::npos || !IsDecimal(time) || !ParseKeyName(item.substr(colon + 1), k)) {
      error = "--keys needs SECONDS:KEY entries separated by commas (keys Tab, Shift+Tab, Enter, Space, Escape, "
              "Left, Right, Up, Down), not '" + item + "'";
      return false;
    }
    k.seconds = std::strtod(time.c_str(), nullptr);
    if (!std::isfinite(k.seconds)) {
      error = "--keys needs a time in seconds that is a finite number, not '" + item + "'";
      return false;
    }
    // Equal times are accepted and keep their listed order. out may already hold the keys of an
    // earlier --keys, which a second list has to continue in time.
    if (!out.empty() && k.seconds < out.back().seconds) {
      error = "--keys lists its keys in time order, not '" + item + "' after " + std::to_string(out.back().seconds);
      return false;
    }
    out.push_back(k);
    start = end + 1;
  }
  return true;
}

}  // namespace

std::string UsageText() {
  return "usage: lanecode [options]\n"
         "\n"
         "  --headless          no window and no audio device; fixed 1/60 s frames, as fast as possible\n"
         "  --autoplay          a built-in player plays the game\n"
         "  --seed N            seed of the global random source (reproducible runs)\n"
         "  --seconds S         stop after S seconds of game time\n"
         "  --levels N          stop after N finished levels\n"
         "  --back-after S      with --autoplay: tap the back button S seconds into every level\n"
         "  --skill NAME        with --autoplay: how well the built-in player plays (" +
         SkillNameList() + "; default " + std::string(DefaultSkillName) +
         ")\n"
         "  --data-dir DIR      folder of the saved game (default $XDG_DATA_HOME/lanecode)\n"
         "  --event-log FILE    write one JSON line per delivered event (- for standard output)\n"
         "  --analytics-log FILE\n"
         "                      write the analytics reports (JSON lines) to FILE, not to the data folder\n"
         "  --report FILE       write a JSON summary of the run\n"
         "  --language NAME     play in this language (English, German, French, ...)\n"
         "  --screenshot FILE   write a PNG of the last frame drawn (desktop)\n"
         "  --check-text PX     report texts on screen below PX CSS pixels, clipped or past their card\n"
         "  --keys LIST         press keys at game times, such as 1.5:Tab,2:Enter,3:Shift+Tab (Tab, Enter,\n"
         "                      Space, Escape and the arrows Left, Right, Up, Down)\n"
         "  --record FILE       write a replay of the run to FILE when it ends\n"
         "  --replay FILE       play a recorded run again, to the event (headless or in a window)\n"
         "  --help              show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Every option's value is a word of its own: an empty one would stand
    // for a default the player did not ask for (the real data folder).
    auto value = [&](std::string& out) {
      // A word that begins with two dashes is taken as the next option, so "--seed --autoplay"
      // reports a missing value. A single "-" still passes as a value, which --event-log uses for
      // standard output.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        r.error = "option " + a + " needs a value";
        return false;
      }
      if (args[i + 1].empty()) {
        r.error = "option " + a + " needs a value, not an empty text";
        return false;
      }
      // Steps i onto the value, so the loop does not read it as an option.
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      uint64_t s = 0;
      // The comma in the return sets the message and then returns r; the number options below do
      // the same.
      if (!ParseUnsigned(v, s))
        return r.error = "--seed needs a whole number of zero or more (digits only), not '" + v + "'", r;
      o.seed = s;
    } else if (a == "--seconds") {
      if (!value(v)) return r;
      double s = 0;
      if (!ParsePositiveSeconds(v, s)) return r.error = "--seconds needs a positive decimal number, not '" + v + "'", r;
      o.seconds = s;
    } else if (a == "--levels") {
      if (!value(v)) return r;
      int n = 0;
      if (!ParsePositiveInt(v, n))
        return r.error = "--levels needs a positive whole number (digits only), not '" + v + "'", r;
      o.levels = n;
    } else if (a == "--back-after") {
      if (!value(v)) return r;
      double s = 0;
      if (!ParsePositiveSeconds(v, s))
        return r.error = "--back-after needs a positive decimal number, not '" + v + "'", r;
      o.backAfter = s;
    } else if (a == "--skill") {
      if (!value(v)) return r;
      if (!FindSkill(v)) return r.error = "--skill needs one of " + SkillNameList() + ", not '" + v + "'", r;
      o.skill = v;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
    } else if (a == "--event-log") {
      if (!value(o.eventLog)) return r;
    } else if (a == "--analytics-log") {
      if (!value(o.analyticsLog)) return r;
    } else if (a == "--report") {
      if (!value(o.report)) return r;
    } else if (a == "--language") {
      if (!value(o.language)) return r;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return r;
    } else if (a == "--check-text") {
      if (!value(v)) return r;
      double px = 0;
      // The seconds parser serves here for a plain positive number; only the upper limit is added,
      // and 200 itself is taken.
      if (!ParsePositiveSeconds(v, px) || px > 200)
        return r.error = "--check-text needs a text size in CSS pixels (a positive number up to 200), not '" + v + "'", r;
      o.checkText = px;
    } else if (a == "--keys") {
      if (!value(v)) return r;
      if (!ParseKeys(v, o.keys, r.error)) return r;
    } else if (a == "--record") {
      if (!value(o.record)) return r;
    } else if (a == "--replay") {
      if (!value(o.replay)) return r;
    } else {
      r.error = "unknown option '" + a + "'";
      return r;
    }
  }
  // Only the built-in player taps the back button.
  if (o.backAfter && !o.autoplay) r.error = "--back-after needs --autoplay";
  // With both faults on the line, this message replaces the one about --back-after.
  if (!o.skill.empty() && !o.autoplay) r.error = "--skill sets the built-in player's skill: it needs --autoplay";
  // A replay brings everything that made its run; a second source of any of
  // it would play another run.
  if (!o.replay.empty() && r.error.empty()) {
    // --back-after and --skill need no entry: without --autoplay they have set an error already,
    // and with it --autoplay is the conflict. --event-log and --report are left out, so they may
    // accompany a replay.
    const std::pair<bool, const char*> conflicts[] = {
        {o.autoplay, "--autoplay"},           {o.seed.has_value(), "--seed"},   {o.seconds.has_value(), "--seconds"},
        {o.levels.has_value(), "--levels"},   {!o.language.empty(), "--language"}, {!o.dataDir.empty(), "--data-dir"},
        {!o.record.empty(), "--record"},
    };
    for (const auto& [given, name] : conflicts)
      if (given) {
        // The table's order picks the name: with --seed and --autoplay both given, --autoplay is
        // named.
        r.error = std::string(name) + " cannot be used with --replay: the replay brings its own run";
        break;
      }
  }
  return r;
}

}  // namespace app
