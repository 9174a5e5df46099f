/*
 * Checks the text form of a replay and the feed that plays one back. Sample builds one replay with
 * awkward values, EncodeReplay turns it into text, and the tests either decode that text unchanged
 * or edit it first. Replaced makes an edit and Resigned then renews the checksum line, so an edit
 * can get past the checksum and meet the later checks of DecodeReplay. The last test leaves the
 * text out and steps a ReplayFeed through the same sample, frames first and then inputs, so its
 * expected numbers come straight from Sample.
 */
#include "app/replay_file.hpp"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "app/replay_journal.hpp"
#include "engine/checksum.hpp"

using app::DecodeReplay;
using app::EncodeReplay;
using app::Replay;
using app::ReplayInput;

namespace {

const std::string kVersion = "0.1.0";

// Sets just the frame and the kind; the other fields keep the defaults of ReplayInput, which is
// what makes the inputs built inline in Sample have no text and a false flag.
ReplayInput At(int64_t frame, ReplayInput::Kind kind) {
  ReplayInput in;
  in.frame = frame;
  in.kind = kind;
  return in;
}

// One of everything a run can take from outside.
Replay Sample() {
  // The refusal cases below search the encoded text for values set here, such as "German", 0.25 or
  // the key's members, so changing one here means changing the matching edit there.
  Replay r;
  r.gameVersion = kVersion;
  r.platform = "Web";
  r.language = "German";
  r.prefersReducedMotion = true;
  // 18446744073709551615 is far above 2^53, so a reader that took the seed through a double would
  // not give it back exactly.
  r.seed = std::numeric_limits<uint64_t>::max();
  r.screen = {1170, 2532, 3, 0, 0, 141, 102};
  // The values are chosen to strain a JSON text: a string with quotes and line breaks to escape, a
  // negative integer, a NaN that JSON has no number for, and 1e-40f, which lies below the smallest
  // normal float.
  r.store = {{"DefaultGameState", std::string("[\n  {\"$type\": \"CurrencySavable, Lanecode\", \"Value\": 7}\n]")},
             {"Rated", int32_t{-5}},
             {"Odd", std::numeric_limits<float>::quiet_NaN()},
             {"Small", 1e-40f}};
  // 1798184361 is 07:39:21 UTC on 25 December 2026, so the local time 8:39:21 fits an offset of 60
  // minutes.
  r.clock.readings = {{1798184361, {{2026, 12, 25}, 8, 39, 21}, 60}};
  // The second entry records that a time had no date, which must come back as nullopt and not as a
  // missing entry.
  r.clock.datesAt = {{1798000000, CivilDate{2026, 12, 23}}, {-99999999999, std::nullopt}};
  // Each pair is a frame time and how many frames in a row had it: 3 + 1 + 2 makes the six frames
  // the tests count on.
  r.frames = {{1.0 / 60, 3}, {0.0171234567891234, 1}, {0.25, 2}};
  ReplayInput pointer = At(1, ReplayInput::Kind::Pointer);
  pointer.phase = 1;
  pointer.x = 345.6f;
  pointer.y = 0.1f;
  pointer.flag = true;
  ReplayInput key = At(2, ReplayInput::Kind::Key);
  key.key = 2;
  key.flag = true;
  key.repeat = true;
  key.shift = true;
  ReplayInput resize = At(2, ReplayInput::Kind::Resize);
  resize.screen = {540, 960, 1, 0, 0, 0, 0};
  ReplayInput pasted = At(3, ReplayInput::Kind::Pasted);
  pasted.text = "LANE-04R02 \"quoted\" \xc3\xa9";
  // Frames must not go backwards along this list, and none may pass frame 6, the last of the run;
  // several inputs may share a frame. The paste at frame 4 has an empty text.
  r.inputs = {pointer, key, resize, At(3, ReplayInput::Kind::Visibility), At(3, ReplayInput::Kind::Copied), pasted,
              At(4, ReplayInput::Kind::Pasted), At(6, ReplayInput::Kind::UrlOpened), At(6, ReplayInput::Kind::MotionWish)};
  return r;
}

// The text with its checksum line made again, as a deliberate edit would.
std::string Resigned(std::string text) {
  // The checksum covers the text before its own line, so the old line goes first. The search runs
  // from the end because that line is the last one; a text without it would make erase throw.
  text.erase(text.rfind("crc32 "));
  char line[32];
  std::snprintf(line, sizeof line, "crc32 %08" PRIx32 "\n", engine::Crc32(text));
  return text + line;
}

// Changes the first match only. A missing match is reported with the text looked for, because an
// edit that did nothing would leave a case testing the unchanged replay.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

TEST(ReplayFile, KeepsEverythingARunTookExactly) {
  const Replay sample = Sample();
  const app::ReplayReadResult read = DecodeReplay(EncodeReplay(sample), kVersion);
  // Fatal, since the next line dereferences the optional; the reader's own message explains the
  // failure.
  ASSERT_TRUE(read.replay) << read.error;
  const Replay& back = *read.replay;
  // NaN is equal to nothing, not even itself: compared by its bits.
  EXPECT_TRUE(std::isnan(std::get<float>(back.store.at("Odd"))));
  Replay a = sample, b = back;
  a.store.erase("Odd");
  b.store.erase("Odd");
  EXPECT_EQ(a, b);
  EXPECT_EQ(back.FrameCount(), 6);
  EXPECT_EQ(back.frames[1].seconds, 0.0171234567891234) << "frame times are kept to the bit";
}

// Each case damages a good text in one way and names a part of the expected message, so a refusal
// for a different reason fails too.
TEST(ReplayFile, RefusesWhatIsDamagedForeignOrNoReplay) {
  // Cases about damage or a cut leave the checksum alone or lose it. The cases on format, version
  // and content are signed again, so that a stale checksum cannot be what refuses them.
  const std::string good = EncodeReplay(Sample());
  struct Case {
    const char* what;
    std::string text;
    const char* refusal;  // part of the message
  } cases[] = {
      {"empty", "", "not a replay file"},
      {"another file", "{\"format\": 1, \"entries\": {}}\n", "not a replay file"},
      {"a changed byte", Replaced(good, "\"German\"", "\"Germen\""), "damaged"},
      {"a changed checksum", Replaced(good, "crc32 ", "crc32 0"), "damaged"},
      {"cut in the body", good.substr(0, good.size() / 2), "cut short"},
      {"cut in the checksum", good.substr(0, good.size() - 3), "cut short"},
      {"without its checksum", good.substr(0, good.rfind("crc32 ")), "cut short"},
      {"only the first line", good.substr(0, good.find('\n') + 1), "cut short"},
      {"a later format", Resigned(Replaced(good, "lanecode-replay 1", "lanecode-replay 2")), "format 2"},
      {"another game version", Resigned(Replaced(good, "\"version\":\"0.1.0\"", "\"version\":\"0.2.0\"")),
       "made by version 0.2.0"},
      {"no game version", Resigned(Replaced(good, "\"version\":\"0.1.0\"", "\"versio\":\"0.1.0\"")),
       "names no game version"},
      {"signed but no JSON", Resigned(Replaced(good, "{\"clock\"", "{clock")), "cannot be read"},
      {"an input out of order", Resigned(Replaced(good, "{\"f\":1,", "{\"f\":5,")), "out of the order"},
      {"an input past the end", Resigned(Replaced(good, "{\"f\":6,", "{\"f\":60,")), "out of the order"},
      {"a pointer phase unknown", Resigned(Replaced(good, "\"pointer\":[1,", "\"pointer\":[9,")), "pointer phase"},
      {"a negative frame time", Resigned(Replaced(good, "[0.25,2]", "[-0.25,2]")), "frame time"},
      {"a frame run of none", Resigned(Replaced(good, "[0.25,2]", "[0.25,0]")), "frame time"},
      {"a screen of no size", Resigned(Replaced(good, "[1170,2532,", "[0,2532,")), "screen size"},
      {"a store entry of no type", Resigned(Replaced(good, "{\"int\":-5}", "{\"long\":-5}")), "unknown type"},
      {"a key of five members", Resigned(Replaced(good, "\"key\":[2,true,true,true]", "\"key\":[2,true,true,true,1]")),
       "a key input"},
      {"a clock reading of no date", Resigned(Replaced(good, "2026,12,25,8,39", "2026,13,25,8,39")), "no date"},
  };
  // The checks in the loop are not fatal, so one wrong refusal does not hide the cases after it.
  for (const Case& c : cases) {
    const app::ReplayReadResult read = DecodeReplay(c.text, kVersion);
    EXPECT_FALSE(read.replay) << c.what;
    EXPECT_NE(read.error.find(c.refusal), std::string::npos) << c.what << " gave: " << read.error;
  }
}

// The members are the key, the flag, the repeat and last the shift. Sample has all of them set, so
// dropping the last must turn just the shift off; five members are refused in the test above.
TEST(ReplayFile, AKeyOfThreeMembersWasPressedWithoutShift) {
  const std::string text = Resigned(Replaced(EncodeReplay(Sample()), "\"key\":[2,true,true,true]", "\"key\":[2,true,true]"));
  const app::ReplayReadResult read = DecodeReplay(text, kVersion);
  ASSERT_TRUE(read.replay) << read.error;
  // Index 1 is the key input, which follows the pointer in Sample.
  EXPECT_FALSE(read.replay->inputs[1].shift);
  EXPECT_TRUE(read.replay->inputs[1].repeat);
}

TEST(ReplayFeed, HandsBackFramesAndInputsInTheirOrder) {
  app::ReplayFeed feed(Sample());
  double dt = 0;
  std::vector<double> times;
  while (feed.NextFrame(dt)) times.push_back(dt);
  // The runs are unrolled into single frames: 1/60 three times, 0.0171234567891234 once and 0.25
  // twice. The comparison is exact, without a tolerance.
  EXPECT_EQ(times, (std::vector<double>{1.0 / 60, 1.0 / 60, 1.0 / 60, 0.0171234567891234, 0.25, 0.25}));
  // Frame 3's inputs come after frame 2's and never before their frame;
  // the link's answer is not an input fed before a frame.
  std::vector<ReplayInput::Kind> before3;
  // The first input belongs to frame 1, so nothing is due at frame 0, and asking must not use it
  // up.
  EXPECT_EQ(feed.NextInputBefore(0), nullptr);
  while (const ReplayInput* in = feed.NextInputBefore(3)) before3.push_back(in->kind);
  // One input of frame 1, two of frame 2 and three of frame 3: the given frame is included.
  EXPECT_EQ(before3.size(), 6u);
  EXPECT_EQ(before3.back(), ReplayInput::Kind::Pasted);
  EXPECT_EQ(feed.NextInputBefore(4)->kind, ReplayInput::Kind::Pasted);
  // Two inputs are left at frame 6, UrlOpened and MotionWish; the first is passed over here and is
  // answered through NextUrlAnswer.
  EXPECT_EQ(feed.NextInputBefore(99)->kind, ReplayInput::Kind::MotionWish);
  EXPECT_EQ(feed.NextInputBefore(99), nullptr);
  EXPECT_FALSE(feed.NextUrlAnswer()) << "the recorded link was not opened";
  EXPECT_FALSE(feed.NextUrlAnswer()) << "a link the recorded run never opened is not opened";
}
