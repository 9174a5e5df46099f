// The runner inside the frame loop, and changes made while it iterates.
#include <gtest/gtest.h>

#include "engine/loop.hpp"
#include "engine/scene.hpp"
#include "tween_fixture.hpp"

using namespace engine;

namespace {
// Builds a fixed-clock tween in FixedUpdate, as cruise control does every step.
class Cruiser : public Behaviour<Cruiser> {
 public:
  float speed = 0;
  TweenHandle speedTween;
  int steps = 0;

 protected:
  void FixedUpdate() override {
    ++steps;
    speedTween.Kill();
    speedTween = Tweens::To([this] { return speed; }, [this](float v) { speed = v; }, 10, 1)
                     .SetEase(Ease::Linear)
                     .SetUpdate(Clock::Fixed)
                     .SetTarget(*this);
  }
};
}  // namespace

TEST_F(TweenTest, EachClockAdvancesOnItsOwnTime) {
  Scene scene;
  Loop loop(scene);
  loop.AddSystem(runner);
  float frame = 0, unscaled = 0, fixed = 0;
  auto tween = [](float& v, Clock clock) {
    return Tweens::To([&v] { return v; }, [&v](float f) { v = f; }, 1, 1).SetEase(Ease::Linear).SetUpdate(clock);
  };
  tween(frame, Clock::Frame);
  tween(unscaled, Clock::UnscaledFrame);
  tween(fixed, Clock::Fixed);
  Time::SetTimeScale(0.5f);
  loop.Tick(0.1);  // 0.05 s of game time: two fixed steps
  EXPECT_FLOAT_EQ(frame, 0.05f);
  EXPECT_FLOAT_EQ(unscaled, 0.1f);
  EXPECT_FLOAT_EQ(fixed, 0.04f);
  Time::SetTimeScale(0);  // a stopped game: only the unscaled clock moves
  loop.Tick(0.1);
  EXPECT_FLOAT_EQ(frame, 0.05f);
  EXPECT_FLOAT_EQ(unscaled, 0.2f);
  EXPECT_FLOAT_EQ(fixed, 0.04f);
  Time::SetTimeScale(1);
}

TEST_F(TweenTest, TweenBuiltInFixedUpdateRunsInTheSameFixedStep) {
  Scene scene;
  Loop loop(scene);
  loop.AddSystem(runner);
  Cruiser& car = scene.CreateObject("Car").AddComponent<Cruiser>();
  loop.Tick(0.02);
  ASSERT_EQ(car.steps, 1);
  EXPECT_FLOAT_EQ(car.speed, 0.2f);  // 0.02 s into a 1 s tween to 10
  loop.Tick(0.02);
  EXPECT_NEAR(car.speed, 0.2f + 9.8f * 0.02f, 1e-5f);  // the replacement starts from the current speed
  EXPECT_EQ(runner.LiveCount(), 1u);                   // killed tweens went back to the pool
}

TEST_F(TweenTest, TweenBuiltDuringAnUpdateFirstRunsAtTheNextOne) {
  float y = 0;
  TweenHandle late;
  TweenX(1, 0.1f).OnComplete(
      [&] { late = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1, 1).SetEase(Ease::Linear); });
  Step(1, 0.5f);
  EXPECT_TRUE(late.IsActive());
  EXPECT_EQ(y, 0);
  Step(1, 0.5f);
  EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(TweenTest, TweenKilledByAnEarlierOneInTheSamePassIsNotWritten) {
  float y = 0;
  TweenHandle victim;
  TweenX(1, 1).OnUpdate([&] {
    if (x >= 0.5f) victim.Kill();
  });
  victim = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1, 1).SetEase(Ease::Linear);
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(y, 0.25f);
  Step(1, 0.25f);  // the first tween's update kills the second before its turn
  EXPECT_FLOAT_EQ(y, 0.25f);
  EXPECT_FALSE(victim.IsActive());
}

TEST_F(TweenTest, CallbacksMayEndTheirOwnTween) {
  int kills = 0;
  TweenHandle self;
  self = TweenX(1, 1).OnUpdate([&] { self.Kill(); }).OnKill([&] { ++kills; });
  Step(2, 0.25f);
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_EQ(kills, 1);

  int completes = 0;
  self = TweenX(5, 1).OnUpdate([&] { self.Complete(); }).OnComplete([&] { ++completes; });
  Step(2, 0.25f);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(completes, 1);

  // A sequence whose callback kills it: nothing after the callback runs.
  TweenSequence s = Tweens::Sequence();
  s.InsertCallback(0.1f, [&] { s.Kill(); });
  s.InsertCallback(0.1f, Log("same time"));
  s.AppendCallback(Log("end")).OnKill(Log("kill"));
  Step(1, 0.2f);
  s.Complete();
  EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
  EXPECT_EQ(runner.LiveCount(), 0u);
}

TEST_F(TweenTest, KillAllEndsEverythingThatExists) {
  TweenX(1, 1).OnKill(Log("a"));
  Tweens::Sequence().Append(TweenX(2, 1)).OnComplete(Log("b"));
  Step(1, 0.5f);
  runner.KillAll(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(x, 2);
  EXPECT_EQ(runner.LiveCount(), 0u);
}
