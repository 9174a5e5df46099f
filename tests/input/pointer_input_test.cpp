/*
 * Tests how pointer events that arrive at any time are handed out frame by frame. Presses and
 * releases wait in a queue, and each new frame number given to BeginFrame takes one of them, so a
 * quick tap is still seen as a press and then a release.
 */
#include "input/pointer_input.hpp"

#include <gtest/gtest.h>

#include <string>

using engine::Vec2;

namespace {
// One letter per frame: P pressed, R released, - no transition.
std::string Frames(PointerInput& input, int count, int64_t& frame) {
  std::string seen;
  for (int i = 0; i < count; ++i) {
    // The caller's frame number is advanced, so several calls on one input continue the same
    // count.
    input.BeginFrame(++frame);
    seen += input.PressedThisFrame() ? 'P' : input.ReleasedThisFrame() ? 'R' : '-';
  }
  return seen;
}
}  // namespace

TEST(PointerInput, EachFrameSeesOneTransitionAndRedundantEventsAreDropped) {
  PointerInput input;
  int64_t frame = 0;
  input.OnPointerUp({1, 1});  // a release without a press
  input.OnPointerDown({10, 10});
  input.OnPointerDown({11, 11});  // already down
  input.OnPointerMove({40, 10});
  input.OnPointerUp({50, 10});
  input.OnPointerCancel({50, 10});  // already up
  input.BeginFrame(++frame);
  EXPECT_TRUE(input.PressedThisFrame());
  // The position belongs to the press being shown, although the pointer has since moved on to 50.
  EXPECT_EQ(input.Position(), (Vec2{10, 10}));
  // The same frame number must not take the next transition, or the release would hide the press
  // from this reader.
  input.BeginFrame(frame);  // a second reader in the same frame
  EXPECT_TRUE(input.PressedThisFrame());
  EXPECT_EQ(Frames(input, 2, frame), "R-");
  EXPECT_FALSE(input.IsDown());
  EXPECT_EQ(input.Position(), (Vec2{50, 10}));
}

TEST(PointerInput, MovesShowOnceNoTransitionIsPending) {
  PointerInput input;
  int64_t frame = 0;
  input.OnPointerDown({10, 10});
  input.OnPointerMove({30, 10});
  input.BeginFrame(++frame);
  EXPECT_EQ(input.Position(), (Vec2{10, 10}));
  input.BeginFrame(++frame);
  EXPECT_EQ(input.Position(), (Vec2{30, 10}));
  EXPECT_TRUE(input.IsDown());
}

TEST(PointerInput, AFloodOfTapsKeepsTheLatestAndEndsReleased) {
  PointerInput input;
  int64_t frame = 0;
  for (int i = 0; i < 20; ++i) {
    input.OnPointerDown({float(i), 0});
    input.OnPointerUp({float(i), 0});
  }
  // Of the 20 taps only the last four are kept, eight transitions in pairs, so the sequence still
  // starts with a press and ends with a release.
  EXPECT_EQ(Frames(input, 9, frame), "PRPRPRPR-");
  EXPECT_FALSE(input.IsDown());
  EXPECT_EQ(input.Position(), (Vec2{19, 0}));
}
