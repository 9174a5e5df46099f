/*
 * Drives a TouchInputManager with made-up pointer events and checks which gesture events come out,
 * in what order and with what values. A test queues presses, moves and releases on a PointerInput,
 * then ticks the loop, and the manager turns them into gestures during that tick. The five
 * subscriptions append each event to one list, so its order is the order of raising. Clear that
 * list between cases, or gestures from an earlier press are counted again.
 */
#include "input/touch_input_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/events/input_events.hpp"
#include "engine/app_info.hpp"
#include "engine/loop.hpp"
#include "input/pointer_input.hpp"

using engine::Vec2;

namespace {
constexpr double kFrame = 1.0 / 60;

// One record for all five event kinds, so that their order can be compared in a single list.
// Values an event does not carry keep their defaults: the direction Left on a tap means nothing.
struct Gesture {
  Gesture(std::string n, Vec2 p, bool over, float d = 0, SwipeDirection dir = SwipeDirection::Left, Vec2 s = {})
      : name(std::move(n)), position(p), isOverUI(over), duration(d), direction(dir), start(s) {}
  std::string name;
  Vec2 position;  // the end position for a swipe end
  bool isOverUI = false;
  float duration = 0;
  SwipeDirection direction = SwipeDirection::Left;
  Vec2 start;
};

class TouchInputManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    // Application info is shared by the whole process, so the fixture keeps a copy and TearDown
    // puts it back for later tests.
    saved = engine::Application::Info();
    engine::Application::Info().screenWidth = 1080;
    engine::Application::Info().screenHeight = 1920;
    manager.SetPointerInput(pointer);
    manager.SetOverUIQuery([this](Vec2 p) {
      ++uiQueries;
      // The screen is 1920 high and y grows upwards, so the bar covers the heights above 1700.
      return p.y > 1700;  // a button bar along the top edge
    });
    loop.Tick(kFrame);  // the manager's first frame: nothing pressed
  }
  void TearDown() override {
    engine::Time::Reset();
    engine::Application::Info() = saved;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (auto& g : gestures) names.push_back(g.name);
    return names;
  }
  std::vector<Gesture> SwipeEnds() const {
    std::vector<Gesture> ends;
    for (auto& g : gestures)
      if (g.name == "SwipeEnd") ends.push_back(g);
    return ends;
  }
  // Presses at start, then moves by delta in one frame, then releases.
  void Drag(Vec2 start, Vec2 delta) {
    // The whole delta falls in the second frame, so a long enough swipe ends there, before the
    // release frame raises HoldEnd.
    pointer.OnPointerDown(start);
    loop.Tick(kFrame);
    pointer.OnPointerMove(start + delta);
    loop.Tick(kFrame);
    pointer.OnPointerUp(start + delta);
    loop.Tick(kFrame);
  }

  engine::ApplicationInfo saved;
  engine::Scene scene;
  engine::Loop loop{scene};
  PointerInput pointer;
  // Built from scene while the members are initialised, so it must stay declared after scene.
  TouchInputManager& manager = scene.CreateObject("Input").AddComponent<TouchInputManager>();
  int uiQueries = 0;
  std::vector<Gesture> gestures;
  // Declared after gestures and therefore destroyed before it, so the list the callbacks write to
  // outlives them.
  Ondrel::Subscription subs[5] = {
      TapDetected::Subscribe([this](const TapDetected& e) {
        gestures.push_back({"Tap", e.Position, e.IsOverUI});
      }),
      HoldStartDetected::Subscribe([this](const HoldStartDetected& e) {
        gestures.push_back({"HoldStart", e.Position, e.IsOverUI});
      }),
      HoldEndDetected::Subscribe([this](const HoldEndDetected& e) {
        gestures.push_back({"HoldEnd", e.Position, e.IsOverUI, e.Duration});
      }),
      SwipeStartDetected::Subscribe([this](const SwipeStartDetected& e) {
        gestures.push_back({"SwipeStart", e.Position, e.IsOverUI});
      }),
      SwipeEndDetected::Subscribe([this](const SwipeEndDetected& e) {
        gestures.push_back({"SwipeEnd", e.EndPosition, e.IsOverUI, 0, e.Direction, e.StartPosition});
      }),
  };
};
}  // namespace

TEST_F(TouchInputManagerTest, PressAndReleaseInPlaceIsTapHoldAndUnfinishedSwipe) {
  pointer.OnPointerDown({300, 400});
  loop.Tick(kFrame);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Tap", "HoldStart", "SwipeStart"}));
  EXPECT_EQ(gestures[0].position, (Vec2{300, 400}));
  // Unequal frame times show which frames the hold counts: 0.25 + 0.125 gives 0.375, while leaving
  // out the release frame would give 0.25.
  loop.Tick(0.25);
  pointer.OnPointerUp({300, 400});
  loop.Tick(0.125);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Tap", "HoldStart", "SwipeStart", "HoldEnd"}));
  EXPECT_FLOAT_EQ(gestures[3].duration, 0.375f);  // the release frame counts, the press frame does not
  loop.Tick(kFrame);
  EXPECT_EQ(gestures.size(), 4u);
}

// The distance must exceed the limit, not just reach it: at width 1080 the limit is 108, so 108
// fails and 109 swipes; at 540 it is 54.
TEST_F(TouchInputManagerTest, SwipeNeedsMoreThanATenthOfTheScreenWidth) {
  const struct {
    int screenWidth;
    float distance;
    bool swipes;
  } cases[] = {{1080, 108, false}, {1080, 109, true}, {540, 54, false}, {540, 55, true}};
  for (auto c : cases) {
    // Changed while the manager is already running, so a limit worked out once at start would fail
    // the 540 cases.
    engine::Application::Info().screenWidth = c.screenWidth;
    gestures.clear();
    pointer.OnPointerDown({100, 500});
    loop.Tick(kFrame);
    pointer.OnPointerMove({100 + c.distance, 500});
    loop.Tick(kFrame);
    // A swipe fires while the finger is still down; moving on adds nothing.
    EXPECT_EQ(SwipeEnds().size(), c.swipes ? 1u : 0u) << c.screenWidth << " " << c.distance;
    // Releasing short of the distance ends the press quietly.
    float endX = 100 + (c.swipes ? 3 : 1) * c.distance;
    // A finished swipe moves on to three times the distance, 100 + 327 = 427 for 109. A short one
    // stays where it is, so its release is still below the limit.
    pointer.OnPointerMove({endX, 500});
    loop.Tick(kFrame);
    pointer.OnPointerUp({endX, 500});
    loop.Tick(kFrame);
    ASSERT_EQ(SwipeEnds().size(), c.swipes ? 1u : 0u) << c.screenWidth << " " << c.distance;
    if (c.swipes) {
      // The end is where the limit was crossed, 209 in the first swiping case, not the 427 where
      // the finger lifts.
      EXPECT_EQ(SwipeEnds()[0].position, (Vec2{100 + c.distance, 500}));
    }
  }
}

// Horizontal wins only if its part is strictly larger: 201 against 200 is Right, 200 against 200
// is Up. Signs are ignored for that choice and then pick the side.
TEST_F(TouchInputManagerTest, DirectionTiesCountAsVertical) {
  const struct {
    Vec2 delta;
    SwipeDirection expected;
  } cases[] = {{{200, 200}, SwipeDirection::Up},     {{201, 200}, SwipeDirection::Right},
               {{-201, -200}, SwipeDirection::Left}, {{-200, -200}, SwipeDirection::Down},
               {{200, -200}, SwipeDirection::Down},  {{0, 150}, SwipeDirection::Up}};
  for (auto c : cases) {
    gestures.clear();
    Drag({500, 800}, c.delta);
    ASSERT_EQ(SwipeEnds().size(), 1u);
    EXPECT_EQ(SwipeEnds()[0].direction, c.expected) << c.delta.x << "," << c.delta.y;
    EXPECT_EQ(SwipeEnds()[0].start, (Vec2{500, 800}));
  }
}

// Move and release arrive before the same tick, so no frame sees the finger held at the far point.
// The release itself must measure the 200 travelled against the limit of 108.
TEST_F(TouchInputManagerTest, FlickReleasedFarEnoughAwayStillSwipes) {
  pointer.OnPointerDown({500, 800});
  loop.Tick(kFrame);
  pointer.OnPointerMove({700, 800});
  pointer.OnPointerUp({700, 800});
  loop.Tick(kFrame);
  ASSERT_EQ(SwipeEnds().size(), 1u);
  EXPECT_EQ(SwipeEnds()[0].direction, SwipeDirection::Right);
}

TEST_F(TouchInputManagerTest, SwipeIsOverInterfaceWhenEitherEndIs) {
  const struct {
    Vec2 start, end;
    bool overUI;
  } cases[] = {{{540, 1800}, {540, 1000}, true},  // from the button bar down to the road
               {{540, 1000}, {540, 1800}, true},  // from the road up onto the button bar
               {{300, 1000}, {700, 1000}, false}};
  for (auto c : cases) {
    gestures.clear();
    Drag(c.start, c.end - c.start);
    ASSERT_EQ(SwipeEnds().size(), 1u);
    EXPECT_EQ(SwipeEnds()[0].isOverUI, c.overUI) << c.start.y << " to " << c.end.y;
  }
}

TEST_F(TouchInputManagerTest, OnlyTransitionsAndCompletingSwipesQueryTheInterface) {
  pointer.OnPointerDown({540, 1000});
  loop.Tick(kFrame);
  // One press raises Tap, HoldStart and SwipeStart, and the count of queries is three as well.
  EXPECT_EQ(uiQueries, 3);
  loop.Tick(kFrame);
  // A move of 20 is below the limit of 108 and must not cost a query.
  pointer.OnPointerMove({560, 1000});
  loop.Tick(kFrame);
  EXPECT_EQ(uiQueries, 3);
  pointer.OnPointerMove({900, 1000});
  loop.Tick(kFrame);
  EXPECT_EQ(uiQueries, 5);  // the start, then the end because the start was not over the interface
  loop.Tick(kFrame);
  EXPECT_EQ(uiQueries, 5);
}

TEST_F(TouchInputManagerTest, ReleaseBeforeTheThresholdEndsTheSwipeAndTheNextPressStartsAfresh) {
  Drag({100, 500}, {50, 0});
  EXPECT_TRUE(SwipeEnds().empty());
  gestures.clear();
  // Ends at x 480. Had the first press's start at 100 survived, this would be a swipe of 380 to
  // the Right.
  Drag({600, 500}, {-120, 0});
  ASSERT_EQ(SwipeEnds().size(), 1u);
  EXPECT_EQ(SwipeEnds()[0].start, (Vec2{600, 500}));
  EXPECT_EQ(SwipeEnds()[0].direction, SwipeDirection::Left);
}

TEST_F(TouchInputManagerTest, HoldDurationIsRealTimeWhateverTheTimeScale) {
  for (float scale : {0.0f, 0.5f, 2.0f}) {
    engine::Time::SetTimeScale(scale);
    gestures.clear();
    pointer.OnPointerDown({300, 400});
    loop.Tick(kFrame);
    // Four frames of 0.125 and the release frame make 0.625. Scaled time would give 0, 0.3125 and
    // 1.25 instead.
    for (int i = 0; i < 4; ++i) loop.Tick(0.125);
    pointer.OnPointerUp({300, 400});
    loop.Tick(0.125);
    ASSERT_EQ(gestures.back().name, "HoldEnd");
    EXPECT_FLOAT_EQ(gestures.back().duration, 0.625f) << scale;
  }
}

TEST_F(TouchInputManagerTest, TapAndReleaseBetweenTwoFramesStillEndTheHold) {
  pointer.OnPointerDown({300, 400});
  pointer.OnPointerUp({300, 400});
  // A different position, so that the fifth gesture can be told from a repeat of the first tap.
  pointer.OnPointerDown({320, 420});
  pointer.OnPointerUp({320, 420});
  // Two presses and two releases are waiting, and four frames must be enough to play them all out
  // in order.
  for (int i = 0; i < 4; ++i) loop.Tick(kFrame);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Tap", "HoldStart", "SwipeStart", "HoldEnd", "Tap", "HoldStart",
                                               "SwipeStart", "HoldEnd"}));
  EXPECT_EQ(gestures[4].position, (Vec2{320, 420}));
}

TEST_F(TouchInputManagerTest, DisablingMidPressLeavesNoGestureOpen) {
  pointer.OnPointerDown({300, 400});
  loop.Tick(kFrame);
  manager.SetEnabled(false);
  pointer.OnPointerUp({300, 400});
  loop.Tick(kFrame);
  manager.SetEnabled(true);
  loop.Tick(kFrame);
  // Whatever disabling raised is dropped here; the test only asks that the next press gives one
  // full, clean sequence.
  gestures.clear();
  Drag({300, 400}, {200, 0});
  EXPECT_EQ(Names(), (std::vector<std::string>{"Tap", "HoldStart", "SwipeStart", "SwipeEnd", "HoldEnd"}));
}
