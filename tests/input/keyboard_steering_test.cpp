/*
 * Tests that key presses reach the game as the same swipe events a finger would produce. Keys go
 * in through OnKey and are held until the next loop tick, which publishes them as
 * SwipeEndDetected; the fixture's subscription collects those in a list. Tests therefore feed
 * keys, tick, and then look at the list.
 */
#include "input/keyboard_steering.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/events/input_events.hpp"
#include "engine/app_info.hpp"
#include "engine/loop.hpp"
#include "input/touch_input_manager.hpp"

using Key = KeyboardSteering::Key;

namespace {
// Fixes the screen at 1080 x 1920, since swipe positions depend on it, and puts the shared
// application info back afterwards. Member order matters: the steering object needs the scene, and
// the subscription comes last so that it ends before the list it writes to.
class KeyboardSteeringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = engine::Application::Info();
    engine::Application::Info().screenWidth = 1080;
    engine::Application::Info().screenHeight = 1920;
    loop.Tick(1.0 / 60);
  }
  void TearDown() override { engine::Application::Info() = saved; }

  engine::ApplicationInfo saved;
  engine::Scene scene;
  engine::Loop loop{scene};
  KeyboardSteering& steering = scene.CreateObject("Keys").AddComponent<KeyboardSteering>();
  std::vector<SwipeEndDetected> swipes;
  Ondrel::Subscription sub = SwipeEndDetected::Subscribe([this](const SwipeEndDetected& e) { swipes.push_back(e); });
};
}  // namespace

TEST_F(KeyboardSteeringTest, EachSteeringKeyIsAHorizontalSwipeInTheMiddleOfTheScreen) {
  const struct {
    Key key;
    SwipeDirection direction;
  } cases[] = {{Key::ArrowLeft, SwipeDirection::Left}, {Key::A, SwipeDirection::Left},
               {Key::DPadLeft, SwipeDirection::Left},  {Key::ArrowRight, SwipeDirection::Right},
               {Key::D, SwipeDirection::Right},        {Key::DPadRight, SwipeDirection::Right}};
  for (auto c : cases) {
    swipes.clear();
    steering.OnKey(c.key, true, false);
    EXPECT_TRUE(swipes.empty()) << "published in the next frame update";
    loop.Tick(1.0 / 60);
    ASSERT_EQ(swipes.size(), 1u);
    const SwipeEndDetected& s = swipes[0];
    EXPECT_EQ(s.Direction, c.direction);
    EXPECT_FALSE(s.IsOverUI);
    float dx = s.EndPosition.x - s.StartPosition.x;
    EXPECT_EQ(dx > 0, c.direction == SwipeDirection::Right);
    // The swipe must be longer than the share of the screen width that TouchInputManager sets as
    // its swipe distance. It is centred on the middle of the screen, at 1080 / 2 = 540 and 1920 /
    // 2 = 960.
    EXPECT_GT(std::abs(dx), TouchInputManager::SwipeDistancePercentage * 1080);
    EXPECT_FLOAT_EQ(s.StartPosition.y, 960);
    EXPECT_FLOAT_EQ(s.EndPosition.y, 960);
    EXPECT_FLOAT_EQ((s.StartPosition.x + s.EndPosition.x) / 2, 540);
  }
}

// OnKey takes the key, whether it is down, and whether it is an automatic repeat. Of the four
// calls only the first and the last are fresh presses, and both come out in one tick, in order.
TEST_F(KeyboardSteeringTest, RepeatsAndReleasesDoNotSteerButSeveralPressesDoInOrder) {
  steering.OnKey(Key::ArrowLeft, true, false);
  steering.OnKey(Key::ArrowLeft, true, true);
  steering.OnKey(Key::ArrowLeft, false, false);
  steering.OnKey(Key::D, true, false);
  loop.Tick(1.0 / 60);
  ASSERT_EQ(swipes.size(), 2u);
  EXPECT_EQ(swipes[0].Direction, SwipeDirection::Left);
  EXPECT_EQ(swipes[1].Direction, SwipeDirection::Right);
  loop.Tick(1.0 / 60);
  // The second tick adds nothing, because published presses have left the queue.
  EXPECT_EQ(swipes.size(), 2u);
}

// Covers a press still waiting when the component is disabled and one made while it is disabled.
// Neither may steer after it is enabled again.
TEST_F(KeyboardSteeringTest, PressesWhileDisabledAreForgotten) {
  steering.OnKey(Key::ArrowLeft, true, false);
  steering.SetEnabled(false);
  steering.OnKey(Key::ArrowRight, true, false);
  steering.SetEnabled(true);
  loop.Tick(1.0 / 60);
  EXPECT_TRUE(swipes.empty());
}
