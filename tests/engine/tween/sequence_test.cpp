#include <gtest/gtest.h>

#include "tween_fixture.hpp"

using namespace engine;

namespace {
constexpr float kStep = 0.02f;  // the fixed step
}

// A lane change: a slide over T, a yaw out over T/2 and back from T/2, and
// callbacks at 0, at T/2 (several, in the order listed) and at the end.
TEST_F(TweenTest, InsertedItemsAndAppendedCallbackFireInTimelineOrder) {
  const float T = 0.35f;
  float yaw = 0;
  float yawAtMid = -1;
  std::vector<float> times;
  float clock = 0;
  auto at = [&](const char* name) {
    return [&, name] {
      log.push_back(name);
      times.push_back(clock);
    };
  };
  auto yawTo = [&](float to, float duration) {
    return Tweens::To([&] { return yaw; }, [&](float v) { yaw = v; }, to, duration).SetEase(Ease::Linear);
  };
  TweenSequence s = Tweens::Sequence().SetUpdate(Clock::Fixed);
  s.InsertCallback(0, at("trailsOn"));
  s.Insert(0, TweenX(4, T));
  s.Insert(0, yawTo(20, T / 2));
  s.Insert(T / 2, yawTo(0, T / 2).OnStart([&] { yawAtMid = yaw; }));
  s.InsertCallback(T / 2, at("steerCompleted"));
  s.InsertCallback(T / 2, at("vibration"));
  s.InsertCallback(T / 2, at("shake"));
  s.AppendCallback(at("trailsOff"));
  EXPECT_FLOAT_EQ(s.Duration(), T);

  Step(1, kStep);  // a frame clock update does not move a fixed-clock sequence
  EXPECT_TRUE(log.empty());
  while (s.IsActive()) {
    clock += kStep;
    Step(1, kStep, Clock::Fixed);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"trailsOn", "steerCompleted", "vibration", "shake", "trailsOff"}));
  EXPECT_NEAR(times[0], kStep, 1e-6f);
  EXPECT_NEAR(times[1], 0.18f, 1e-6f);  // the first step at or after 0.175 s
  EXPECT_NEAR(times[4], 0.36f, 1e-6f);
  EXPECT_FLOAT_EQ(yawAtMid, 20);  // the yaw back starts from where the yaw out ended
  EXPECT_EQ(x, 4);
  EXPECT_EQ(yaw, 0);
}

TEST_F(TweenTest, CompleteRunsEveryPendingCallbackExactlyOnce) {
  TweenSequence s = Tweens::Sequence();
  s.Append(TweenX(1, 1));
  s.InsertCallback(0, Log("at0"));
  s.InsertCallback(0.5f, Log("at0.5"));
  s.AppendCallback(Log("end"));
  s.OnComplete(Log("complete")).OnKill(Log("kill"));
  Step(1, 0.6f);
  EXPECT_EQ(log, (std::vector<std::string>{"at0", "at0.5"}));
  s.Complete();
  EXPECT_EQ(x, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"at0", "at0.5", "end", "complete", "kill"}));
  s.Complete();
  s.Kill(true);
  Step(3, 0.5f);
  EXPECT_EQ(log.size(), 5u);
}

// A panel that is shown and hidden in one frame: the show sequence has not
// started yet, and completing it must still run its start, its tweens and its
// end callback, inside the call.
TEST_F(TweenTest, CompleteBeforeTheFirstUpdateReadsStartValuesAndRunsEverything) {
  x = 0.5f;
  TweenSequence s = Tweens::Sequence();
  s.Insert(0, TweenX(1, 0.25f).OnStart(Log("tweenStart")));
  s.AppendCallback(Log("onShow"));
  x = 0.75f;
  s.Complete();
  EXPECT_EQ(x, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"tweenStart", "onShow"}));
  EXPECT_FALSE(s.IsActive());
}

// The show sequence's end callback hides the panel, which completes the
// running sequence from inside its own callback.
TEST_F(TweenTest, CompleteFromInsideItsOwnCallbackFinishesTheRestOnce) {
  TweenSequence s = Tweens::Sequence();
  s.InsertCallback(0.1f, [&] {
    log.push_back("at0.1");
    s.Complete();
    log.push_back("after Complete");
  });
  s.InsertCallback(0.1f, Log("also at0.1"));
  s.Insert(0, TweenX(1, 1));
  s.AppendCallback(Log("end"));
  s.OnComplete(Log("complete"));
  Step(1, 0.2f);
  EXPECT_EQ(log, (std::vector<std::string>{"at0.1", "after Complete", "also at0.1", "end", "complete"}));
  EXPECT_EQ(x, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, ZeroLengthSequenceFinishesAtTheNextUpdateNotInTheCall) {
  float alpha = 0;
  TweenSequence s = Tweens::Sequence();
  s.Insert(0, Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1, 0));
  s.AppendCallback(Log("onShow"));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(alpha, 0);
  EXPECT_TRUE(s.IsActive());
  Step(1, 0);  // even an update of no time (a paused game's frame)
  EXPECT_EQ(log, (std::vector<std::string>{"onShow"}));
  EXPECT_EQ(alpha, 1);
  EXPECT_FALSE(s.IsActive());

  TweenSequence empty = Tweens::Sequence().OnComplete(Log("empty"));
  Step(1, 0.02f);
  EXPECT_EQ(log.back(), "empty");
  EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, PausedSequenceFreezesAndResumes) {
  TweenSequence s = Tweens::Sequence().Append(TweenX(1, 1)).AppendCallback(Log("end"));
  Step(1, 0.5f);
  s.TogglePause();
  Step(5, 0.5f);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_TRUE(log.empty());
  s.TogglePause();
  Step(1, 0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"end"}));
}

TEST_F(TweenTest, KilledSequenceLeavesItsValuesAndSkipsLaterCallbacks) {
  TweenSequence s = Tweens::Sequence().Append(TweenX(1, 1)).AppendCallback(Log("end")).OnKill(Log("kill"));
  Step(1, 0.3f);
  s.Kill();
  Step(5, 0.3f);
  EXPECT_FLOAT_EQ(x, 0.3f);
  EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
}

// The controlled-car marker: up and unsquash, then down and squash, looping
// from its start (squashed at the bottom) every second.
TEST_F(TweenTest, LoopingSequenceRestartsFromTheStartValues) {
  float height = 0;
  float squash = 0.75f;
  auto to = [](float& v, float end, float duration) {
    return Tweens::To([&v] { return v; }, [&v](float f) { v = f; }, end, duration).SetEase(Ease::Linear);
  };
  TweenSequence s = Tweens::Sequence();
  s.Append(to(height, 1.25f, 0.75f));
  s.Insert(0, to(squash, 1, 0.75f));
  s.Insert(0.75f, to(height, 0, 0.25f));
  s.Insert(0.75f, to(squash, 0.75f, 0.25f));
  s.InsertCallback(0, Log("loop"));
  s.SetLoops(-1);
  Step(1, 0.375f);
  EXPECT_FLOAT_EQ(height, 0.625f);
  Step(1, 0.5f);  // 0.875: coming down
  EXPECT_FLOAT_EQ(height, 0.625f);
  squash = 5;      // disturbed from outside: the loop still restarts from its start values
  Step(1, 0.25f);  // 1.125: an eighth into the second bounce
  EXPECT_FLOAT_EQ(height, 1.25f * 0.125f / 0.75f);
  EXPECT_FLOAT_EQ(squash, 0.75f + 0.25f * 0.125f / 0.75f);
  EXPECT_EQ(log.size(), 2u);
  Step(100, 0.1f);
  EXPECT_EQ(log.size(), 12u);
  EXPECT_TRUE(s.IsActive());
}

TEST_F(TweenTest, TimelineBuildingPlacesItemsWhereExpected) {
  float y = 0;
  auto tweenY = [&](float to, float duration) {
    return Tweens::To([&] { return y; }, [&](float v) { y = v; }, to, duration).SetEase(Ease::Linear);
  };
  TweenSequence s = Tweens::Sequence();
  s.Append(TweenX(1, 0.5f));                  // 0 .. 0.5
  s.Join(tweenY(1, 0.25f));                   // 0 .. 0.25, with the last placed item
  s.AppendInterval(0.5f);                     // gap to 1.0
  s.AppendCallback(Log("at1"));               // 1.0
  s.Append(tweenY(3, 0.5f).SetDelay(0.25f));  // 1.25 .. 1.75
  s.Append(TweenX(0, 0.1f).SetLoops(2));      // 1.75 .. 1.95
  s.PrependInterval(1);                       // everything one second later
  EXPECT_FLOAT_EQ(s.Duration(), 2.95f);
  Step(1, 1.125f);
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  Step(1, 0.875f);  // 2.0
  EXPECT_EQ(log, (std::vector<std::string>{"at1"}));
  EXPECT_EQ(y, 1);
  Step(1, 0.5f);  // 2.5
  EXPECT_FLOAT_EQ(y, 2);
  Step(1, 0.5f);
  EXPECT_EQ(x, 0);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, NestedSequencePlaysInsideItsParent) {
  TweenSequence inner = Tweens::Sequence().AppendCallback(Log("inner start")).Append(TweenX(1, 0.5f));
  inner.AppendCallback(Log("inner end"));
  TweenSequence outer = Tweens::Sequence().AppendInterval(0.5f).Append(inner).AppendCallback(Log("outer end"));
  EXPECT_FLOAT_EQ(outer.Duration(), 1);
  Step(1, 0.25f);
  EXPECT_TRUE(log.empty());
  Step(1, 0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"inner start"}));
  EXPECT_FLOAT_EQ(x, 0.5f);
  Step(1, 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"inner start", "inner end", "outer end"}));
  EXPECT_FALSE(inner.IsActive());
}
