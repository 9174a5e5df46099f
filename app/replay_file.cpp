/*
 * Writes a recorded run as text and reads it back. The text has three lines: a header with the
 * magic word and format number, the whole run as one line of JSON, and a CRC-32 of the two lines
 * before it. EncodeReplay builds the body from the small Json helpers; DecodeReplay checks the
 * lines and the checksum first, then the game version, and then takes the members through Reader.
 * The helpers and Reader agree only by member names and by position in arrays, so both sides must
 * change together.
 */
#include "app/replay_file.hpp"

#include <cinttypes>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/checksum.hpp"
#include "engine/json_reader.hpp"

namespace app {
namespace {

using Json = nlohmann::json;

constexpr const char* kMagic = "lanecode-replay";
constexpr const char* kChecksumWord = "crc32 ";

// Eight values without names; Reader::Moment reads them back by the same positions.
Json MomentJson(const LocalMoment& m) {
  const CivilDateTime& l = m.local;
  return Json::array({m.utcSeconds, l.date.year, l.date.month, l.date.day, l.hour, l.minute, l.second,
                      m.utcOffsetMinutes});
}

Json ScreenJson(const ReplayScreen& s) {
  return Json::array({s.width, s.height, s.pixelRatio, s.safeLeft, s.safeRight, s.safeTop, s.safeBottom});
}

// Each value is wrapped in an object whose one member names its type, since a plain JSON number
// would not tell an int from a float for sure. The int 1 is kept as "int" with 1, the float 1 as
// "floatBits" with 1065353216.
Json StoreJson(const engine::StoreEntries& entries) {
  Json out = Json::object();
  for (const auto& [key, value] : entries) {
    if (const auto* i = std::get_if<int32_t>(&value)) out[key] = {{"int", *i}};
    // A float is kept by its bits: NaN and the infinities have no JSON number.
    if (const auto* f = std::get_if<float>(&value)) {
      uint32_t bits = 0;
      static_assert(sizeof bits == sizeof *f);
      std::memcpy(&bits, f, sizeof bits);
      out[key] = {{"floatBits", bits}};
    }
    if (const auto* s = std::get_if<std::string>(&value)) out[key] = {{"string", *s}};
  }
  return out;
}

// Each kind gives its frame under "f" and exactly one more member, whose name tells the kind;
// Reader::Input counts on both.
Json InputJson(const ReplayInput& in) {
  using K = ReplayInput::Kind;
  switch (in.kind) {
    case K::Pointer: return {{"f", in.frame}, {"pointer", {in.phase, in.pointerId, in.x, in.y, in.flag}}};
    case K::Key: return {{"f", in.frame}, {"key", {in.key, in.flag, in.repeat, in.shift}}};
    case K::Visibility: return {{"f", in.frame}, {"hidden", in.flag}};
    case K::Resize: return {{"f", in.frame}, {"resize", ScreenJson(in.screen)}};
    case K::Copied: return {{"f", in.frame}, {"copied", in.flag}};
    case K::Pasted: return {{"f", in.frame}, {"pasted", in.text ? Json(*in.text) : Json(nullptr)}};
    case K::UrlOpened: return {{"f", in.frame}, {"urlOpened", in.flag}};
    case K::MotionWish: return {{"f", in.frame}, {"reducedMotion", in.flag}};
  }
  return {};
}

// Reading: every field is checked for its type and range; the first fault
// refuses the whole replay.
struct Reader {
  std::string error;

  bool Fail(const std::string& what) {
    // Keeps the first message, so an outer check that fails in turn does not cover the cause. The
    // false result lets a call end a chain of && and || tests.
    if (error.empty()) error = what;
    return false;
  }
  template <class T>
  bool Int(const Json& j, T& out, const char* what) {
    if (!j.is_number_integer()) return Fail(std::string(what) + " is not a whole number");
    // The library keeps the non-negative whole numbers it parses as unsigned; reading them as such
    // keeps seeds above the int64_t range intact.
    if (j.is_number_unsigned()) {
      const auto v = j.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return Fail(std::string(what) + " is out of range");
      out = static_cast<T>(v);
      return true;
    }
    const auto v = j.get<int64_t>();
    // The test for v > 0 comes before the cast, because a negative value turned unsigned would
    // look huge and be refused. For an unsigned T the minimum is 0, so -1 fails the first test.
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
      return Fail(std::string(what) + " is out of range");
    out = static_cast<T>(v);
    return true;
  }
  bool Float(const Json& j, float& out, const char* what) {
    if (!j.is_number()) return Fail(std::string(what) + " is not a number");
    const double v = j.get<double>();
    // The limit also keeps the value well inside a float's range, so the cast below cannot
    // overflow.
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return Fail(std::string(what) + " is out of range");
    out = static_cast<float>(v);
    return true;
  }
  bool Bool(const Json& j, bool& out, const char* what) {
    if (!j.is_boolean()) return Fail(std::string(what) + " is not true or false");
    out = j.get<bool>();
    return true;
  }
  bool Text(const Json& j, std::string& out, const char* what) {
    if (!j.is_string()) return Fail(std::string(what) + " is not a text");
    out = j.get<std::string>();
    return true;
  }
  bool Tuple(const Json& j, size_t n, const char* what) {
    // Callers index j only after this has passed, as reading past the end of a const JSON array is
    // undefined.
    if (!j.is_array() || j.size() != n) return Fail(std::string(what) + " needs " + std::to_string(n) + " values");
    return true;
  }

  bool Moment(const Json& j, LocalMoment& m) {
    if (!Tuple(j, 8, "a clock reading")) return false;
    CivilDateTime& l = m.local;
    // The chain stops at the first bad field, so IsValid sees only a date and time whose parts
    // were all read.
    return Int(j[0], m.utcSeconds, "a clock reading") && Int(j[1], l.date.year, "a clock reading") &&
           Int(j[2], l.date.month, "a clock reading") && Int(j[3], l.date.day, "a clock reading") &&
           Int(j[4], l.hour, "a clock reading") && Int(j[5], l.minute, "a clock reading") &&
           Int(j[6], l.second, "a clock reading") && Int(j[7], m.utcOffsetMinutes, "a clock reading") &&
           (IsValid(l) || Fail("a clock reading is no date"));
  }
  bool Screen(const Json& j, ReplayScreen& s) {
    if (!Tuple(j, 7, "the screen")) return false;
    if (!(Int(j[0], s.width, "the screen width") && Int(j[1], s.height, "the screen height") &&
          Float(j[2], s.pixelRatio, "the pixel ratio") && Float(j[3], s.safeLeft, "the safe area") &&
          Float(j[4], s.safeRight, "the safe area") && Float(j[5], s.safeTop, "the safe area") &&
          Float(j[6], s.safeBottom, "the safe area")))
      return false;
    if (s.width < 1 || s.height < 1 || s.width > 16384 || s.height > 16384) return Fail("the screen size is out of range");
    return true;
  }
  bool Store(const Json& j, engine::StoreEntries& out) {
    if (!j.is_object()) return Fail("the store is not an object");
    for (const auto& [key, entry] : j.items()) {
      // The size test must come before begin(): an empty object has no member to read, and with
      // two the type would be unclear.
      if (!entry.is_object() || entry.size() != 1) return Fail("store entry '" + key + "' is malformed");
      const auto only = entry.begin();
      const std::string& type = only.key();
      const Json& value = only.value();
      if (type == "int") {
        int32_t v = 0;
        if (!Int(value, v, "a store entry")) return false;
        out.emplace(key, v);
      } else if (type == "floatBits") {
        uint32_t bits = 0;
        if (!Int(value, bits, "a store entry")) return false;
        float v = 0;
        std::memcpy(&v, &bits, sizeof v);
        out.emplace(key, v);
      } else if (type == "string") {
        std::string v;
        if (!Text(value, v, "a store entry")) return false;
        out.emplace(key, std::move(v));
      } else {
        return Fail("store entry '" + key + "' has an unknown type");
      }
    }
    return true;
  }
  bool Input(const Json& j, ReplayInput& in) {
    using K = ReplayInput::Kind;
    // With two members and one of them "f", the other alone decides the kind, so the order of the
    // lookups below does not matter.
    if (!j.is_object() || j.size() != 2 || !j.contains("f")) return Fail("an input is malformed");
    if (!Int(j["f"], in.frame, "an input's frame")) return false;
    if (const auto p = j.find("pointer"); p != j.end()) {
      in.kind = K::Pointer;
      if (!Tuple(*p, 5, "a pointer input")) return false;
      return Int((*p)[0], in.phase, "a pointer phase") && (in.phase >= 0 && in.phase <= 3 ? true : Fail("a pointer phase is out of range")) &&
             Int((*p)[1], in.pointerId, "a pointer id") && Float((*p)[2], in.x, "a pointer position") &&
             Float((*p)[3], in.y, "a pointer position") && Bool((*p)[4], in.flag, "a pointer's touch flag");
    }
    if (const auto k = j.find("key"); k != j.end()) {
      in.kind = K::Key;
      // Without its fourth member (Shift) a key was recorded without Shift.
      const bool withShift = k->is_array() && k->size() == 4;
      return Tuple(*k, withShift ? 4 : 3, "a key input") && Int((*k)[0], in.key, "a key") &&
             (in.key >= 0 && in.key < 256 ? true : Fail("a key is out of range")) &&
             Bool((*k)[1], in.flag, "a key's state") && Bool((*k)[2], in.repeat, "a key's repeat") &&
             (!withShift || Bool((*k)[3], in.shift, "a key's Shift"));
    }
    // The comma sets the kind first and then returns the result of the value's check.
    if (const auto h = j.find("hidden"); h != j.end()) return in.kind = K::Visibility, Bool(*h, in.flag, "a visibility input");
    if (const auto r = j.find("resize"); r != j.end()) return in.kind = K::Resize, Screen(*r, in.screen);
    if (const auto c = j.find("copied"); c != j.end()) return in.kind = K::Copied, Bool(*c, in.flag, "a clipboard answer");
    if (const auto u = j.find("urlOpened"); u != j.end()) return in.kind = K::UrlOpened, Bool(*u, in.flag, "a link answer");
    if (const auto m = j.find("reducedMotion"); m != j.end())
      return in.kind = K::MotionWish, Bool(*m, in.flag, "a wish for less motion");
    if (const auto t = j.find("pasted"); t != j.end()) {
      in.kind = K::Pasted;
      // Null stays apart from an empty text: it leaves in.text untouched, matching the null
      // InputJson writes when there is no text.
      if (t->is_null()) return true;
      std::string text;
      if (!Text(*t, text, "a pasted text")) return false;
      in.text = std::move(text);
      return true;
    }
    return Fail("an input is of no known kind");
  }
};

std::string ChecksumLine(std::string_view body) {
  char line[32];
  // Eight hex digits with leading zeros keep the line at a fixed 15 characters, which fits the
  // buffer and lets DecodeReplay compare it as text.
  std::snprintf(line, sizeof line, "%s%08" PRIx32 "\n", kChecksumWord, engine::Crc32(body));
  return line;
}

}  // namespace

int64_t Replay::FrameCount() const {
  int64_t n = 0;
  // Frames are stored as runs that share one frame time: runs with counts of 3 and 2 make 5
  // frames.
  for (const FrameRun& run : frames) n += run.count;
  return n;
}

std::string EncodeReplay(const Replay& r) {
  Json body;
  body["game"] = {{"version", r.gameVersion},
                  {"platform", r.platform},
                  {"language", r.language},
                  {"prefersReducedMotion", r.prefersReducedMotion}};
  // Null stands for a run without a seed, which differs from seed 0.
  body["seed"] = r.seed ? Json(*r.seed) : Json(nullptr);
  body["screen"] = ScreenJson(r.screen);
  body["store"] = StoreJson(r.store);
  Json readings = Json::array(), dates = Json::array();
  for (const LocalMoment& m : r.clock.readings) readings.push_back(MomentJson(m));
  for (const ReplayClock::DateAt& d : r.clock.datesAt)
    dates.push_back({d.utcSeconds, d.date ? Json::array({d.date->year, d.date->month, d.date->day}) : Json(nullptr)});
  body["clock"] = {{"readings", readings}, {"datesAt", dates}};
  Json frames = Json::array();
  for (const Replay::FrameRun& run : r.frames) frames.push_back({run.seconds, run.count});
  body["frames"] = frames;
  Json inputs = Json::array();
  for (const ReplayInput& in : r.inputs) inputs.push_back(InputJson(in));
  body["inputs"] = inputs;
  std::string text = std::string(kMagic) + " " + std::to_string(kReplayFormatVersion) + "\n";
  // An indent of -1 keeps the body on one line, with line breaks inside texts escaped;
  // DecodeReplay finds the header and the checksum by line breaks. The replace handler turns bytes
  // that are not valid UTF-8 into U+FFFD, where the default would throw.
  text += body.dump(-1, ' ', false, Json::error_handler_t::replace);
  text += "\n";
  // The checksum covers the header and the body with their line breaks, so nothing may be added to
  // text after it is taken.
  return text + ChecksumLine(text);
}

ReplayReadResult DecodeReplay(const std::string& text, const std::string& gameVersion) {
  ReplayReadResult result;
  // result.replay is filled only at the very end, so a refusal carries its message and no
  // half-read run.
  auto refuse = [&](std::string why) {
    result.error = std::move(why);
    return result;
  };
  const std::string magic = std::string(kMagic) + " ";
  if (text.rfind(magic, 0) != 0) return refuse("this is not a replay file");
  const size_t firstEnd = text.find('\n');
  if (firstEnd == std::string::npos) return refuse("the replay is cut short");
  const std::string formatWord = text.substr(magic.size(), firstEnd - magic.size());
  if (formatWord != std::to_string(kReplayFormatVersion))
    return refuse("the replay is of format " + formatWord + "; this game reads format " +
                  std::to_string(kReplayFormatVersion));
  // The checksum line is the last one; anything cut from the end takes it
  // (or part of it) away.
  if (text.size() < 2 || text.back() != '\n') return refuse("the replay is cut short");
  // The search starts before the closing line break, so it finds the one that ends the body. With
  // 6 characters and breaks at 2 and 5, it starts at 4, finds 2 and gives 3. With no earlier
  // break, npos + 1 wraps to 0, which the next test refuses.
  const size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
  // A file cut right after the body ends in a line break too; it is the last line, lacking the
  // checksum word, that shows the cut.
  if (lastStart <= firstEnd || text.compare(lastStart, std::string::npos, ChecksumLine({})) == 0 ||
      text.compare(lastStart, std::char_traits<char>::length(kChecksumWord), kChecksumWord) != 0)
    return refuse("the replay is cut short");
  const std::string_view signedPart(text.data(), lastStart);
  if (text.compare(lastStart, std::string::npos, ChecksumLine(signedPart)) != 0)
    return refuse("the replay is damaged (its checksum does not match)");

  Json body;
  const engine::JsonReadResult<Json> parsed =
      engine::ReadJson(std::string_view(text).substr(firstEnd + 1, lastStart - firstEnd - 1), body);
  if (!parsed.ok) return refuse("the replay cannot be read: " + parsed.error);
  if (!body.is_object() || !body.contains("game") || !body["game"].is_object())
    return refuse("the replay names no game version");
  Replay r;
  Reader read;
  const Json& game = body["game"];
  if (!game.contains("version") || !read.Text(game["version"], r.gameVersion, "the game version"))
    return refuse("the replay names no game version");
  // The version is compared before the other members are looked for, so a replay of another
  // version gets this message and not one about a missing member.
  if (r.gameVersion != gameVersion)
    return refuse("the replay was made by version " + r.gameVersion + " of the game; this is version " +
                  gameVersion + ", which may play it differently");
  // Checked before the lookups below, because [] on this non-const object would add a missing
  // member as null, and a null seed reads as no seed.
  for (const char* member : {"seed", "screen", "store", "clock", "frames", "inputs"})
    if (!body.contains(member)) return refuse(std::string("the replay has no ") + member);
  bool ok = game.contains("platform") && read.Text(game["platform"], r.platform, "the platform") &&
            game.contains("language") && read.Text(game["language"], r.language, "the language");
  // Absent where the run was made without a wish for less motion.
  if (ok && game.contains("prefersReducedMotion"))
    ok = read.Bool(game["prefersReducedMotion"], r.prefersReducedMotion, "the wish for less motion");
  if (ok && !body["seed"].is_null()) {
    uint64_t seed = 0;
    ok = read.Int(body["seed"], seed, "the seed");
    r.seed = seed;
  }
  // From here on the steps test ok first, so nothing more is read after a fault and read.error
  // keeps the first one.
  ok = ok && read.Screen(body["screen"], r.screen) && read.Store(body["store"], r.store);
  const Json& clock = body["clock"];
  ok = ok && (clock.is_object() && clock.contains("readings") && clock["readings"].is_array() &&
              clock.contains("datesAt") && clock["datesAt"].is_array()
                  ? true
                  : read.Fail("the clock is malformed"));
  // ok has to stand first in the condition: clock may be no object when the check above failed,
  // and [] on it would throw.
  for (size_t i = 0; ok && i < clock["readings"].size(); ++i) {
    LocalMoment m;
    ok = read.Moment(clock["readings"][i], m);
    r.clock.readings.push_back(m);
  }
  for (size_t i = 0; ok && i < clock["datesAt"].size(); ++i) {
    const Json& d = clock["datesAt"][i];
    ReplayClock::DateAt at;
    ok = read.Tuple(d, 2, "a clock date") && read.Int(d[0], at.utcSeconds, "a clock date");
    if (ok && !d[1].is_null()) {
      CivilDate date;
      ok = read.Tuple(d[1], 3, "a clock date") && read.Int(d[1][0], date.year, "a clock date") &&
           read.Int(d[1][1], date.month, "a clock date") && read.Int(d[1][2], date.day, "a clock date") &&
           (IsValid(CivilDateTime{date}) || read.Fail("a clock date is no date"));
      at.date = date;
    }
    r.clock.datesAt.push_back(at);
  }
  const Json& frames = body["frames"];
  ok = ok && (frames.is_array() ? true : read.Fail("the frame times are malformed"));
  for (size_t i = 0; ok && i < frames.size(); ++i) {
    Replay::FrameRun run;
    ok = read.Tuple(frames[i], 2, "a frame time") && frames[i][0].is_number() &&
         read.Int(frames[i][1], run.count, "a frame count");
    if (ok) run.seconds = frames[i][0].get<double>();
    // A frame may last from 0 to 3600 seconds and a run must hold at least one frame, so each run
    // adds to FrameCount.
    if (ok && (!std::isfinite(run.seconds) || run.seconds < 0 || run.seconds > 3600 || run.count < 1))
      ok = read.Fail("a frame time is out of range");
    r.frames.push_back(run);
  }
  const Json& inputs = body["inputs"];
  ok = ok && (inputs.is_array() ? true : read.Fail("the inputs are malformed"));
  int64_t lastFrame = 1;
  const int64_t frameCount = ok ? r.FrameCount() : 0;
  for (size_t i = 0; ok && i < inputs.size(); ++i) {
    ReplayInput in;
    ok = read.Input(inputs[i], in);
    // Inputs may share a frame but not go back, and one frame past the last is allowed. With 10
    // frames, inputs at 3, 3 and 11 pass; 12, or 2 after 3, is refused.
    if (ok && (in.frame < lastFrame || in.frame > frameCount + 1))
      ok = read.Fail("an input is out of the order of the frames");
    lastFrame = in.frame;
    r.inputs.push_back(std::move(in));
  }
  if (!ok) return refuse("the replay cannot be read: " + read.error);
  result.replay = std::move(r);
  return result;
}

}  // namespace app
