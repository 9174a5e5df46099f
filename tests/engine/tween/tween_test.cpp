/*
 * Drives tweens through simulated frames and checks the animated value, the handle's state and the
 * callbacks after each stretch of time. A test builds a tween, may change the value or use the
 * handle, then calls Step with a number of updates and the seconds each one lasts. Building a
 * tween moves nothing: the start value and the default ease are picked up when play begins. TweenX
 * behaves linearly here, so mid-way expectations are start + (end - start) * elapsed / duration,
 * while end values are compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tween_fixture.hpp"

using namespace engine;

TEST_F(TweenTest, StartsAtTheNextUpdateAndReadsItsStartValueThen) {
  TweenHandle t = TweenX(10, 1);
  x = 5;  // changed after building, before the first update
  EXPECT_EQ(x, 5);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsPlaying());
  // Half of the second has passed, so x is 5 + (10 - 5) * 0.5 = 7.5; a start value read at build
  // time would give 5.
  Step(1, 0.5f);
  EXPECT_FLOAT_EQ(x, 7.5f);  // from 5, not from 0
  Step(1, 0.5f);
  EXPECT_EQ(x, 10);  // the end value exactly
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DelayedTweenReadsItsStartValueWhenTheDelayIsOver) {
  TweenHandle t = TweenX(10, 1).SetDelay(0.5f);
  Step(1, 0.25f);
  x = 2;          // still in the delay: this is the value it must start from
  // This step overruns the delay, and the surplus has to count as play time: 2 + (10 - 2) * 0.25 =
  // 4. Dropping the surplus would leave x at 2.
  Step(1, 0.5f);  // 0.25 s of delay left, 0.25 s of playing
  EXPECT_FLOAT_EQ(x, 4);
  Step(1, 1);
  EXPECT_EQ(x, 10);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillLeavesValuesWhereTheyStoodAndRunsOnlyOnKill) {
  TweenHandle t = TweenX(1, 1).OnComplete(Log("complete")).OnKill(Log("kill"));
  Step(1, 0.5f);
  t.Kill();
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FALSE(t.IsActive());
  Step(3, 0.5f);
  EXPECT_FLOAT_EQ(x, 0.5f);
  // A second kill or a late completion that still took effect would add another entry to the log.
  t.Kill();
  t.Complete();  // a finished tween ignores its handle
  EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
  TweenHandle t = TweenX(1, 1).OnComplete(Log("complete")).OnKill(Log("kill"));
  Step(1, 0.25f);
  t.Kill(true);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, CallbacksRunInLifecycleOrder) {
  int updates = 0;
  TweenX(1, 0.3f).OnStart(Log("start")).OnUpdate([&] { ++updates; }).OnComplete(Log("complete")).OnKill(Log("kill"));
  EXPECT_TRUE(log.empty());
  // Three updates cover the 0.3 s and the fourth finds nothing left to run. The count of 3 shows
  // that the finishing update also calls OnUpdate.
  Step(4, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "kill"}));
  EXPECT_EQ(updates, 3);
}

TEST_F(TweenTest, PauseToggledTwiceResumesWhereItStopped) {
  TweenHandle t = TweenX(1, 1);
  Step(1, 0.25f);
  t.TogglePause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  // A whole second passes here, enough to finish the tween if paused time were counted.
  Step(4, 0.25f);
  EXPECT_FLOAT_EQ(x, 0.25f);
  t.TogglePause();
  EXPECT_TRUE(t.IsPlaying());
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(TweenTest, TweenBuiltPausedDoesNotStartUntilPlayed) {
  TweenHandle t = TweenX(10, 1).Pause();
  Step(2, 0.5f);
  x = 4;
  t.Play();
  Step(1, 0.5f);
  EXPECT_FLOAT_EQ(x, 7);  // started from the value it had when played
}

TEST_F(TweenTest, EndlessRestartLoopPlaysEachLoopFromTheStartValue) {
  x = 2;
  TweenHandle t = TweenX(4, 1).SetLoops(-1);
  Step(1, 0.5f);
  EXPECT_FLOAT_EQ(x, 3);
  Step(1, 0.75f);  // 1.25 s: a quarter into the second loop
  EXPECT_FLOAT_EQ(x, 2.5f);
  // Forty steps add 4 s to the 1.25 s, which is again a quarter into a loop: 2 + (4 - 2) * 0.25 =
  // 2.5. The wide tolerance absorbs the rounding that builds up over so many small steps.
  for (int i = 0; i < 40; ++i) Step(1, 0.1f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_NEAR(x, 2.5f, 1e-3f);  // 5.25 s
  t.Complete();                 // an endless loop ends with its current loop
  EXPECT_EQ(x, 4);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, FiniteLoopsAndYoyo) {
  struct Case {
    int loops;
    LoopType type;
    float atHalfOfSecondLoop;
    float atEnd;
  };
  // Yoyo plays the second loop backwards, so two loops end at 0 and three end at 1. Half-way
  // through the second loop both types give 0.5, so only the check at 1.25 s tells them apart
  // there: 0.25 for Restart, 0.75 for Yoyo.
  for (Case c :
       {Case{2, LoopType::Restart, 0.5f, 1}, Case{2, LoopType::Yoyo, 0.5f, 0}, Case{3, LoopType::Yoyo, 0.5f, 1}}) {
    x = 0;
    TweenHandle t = TweenX(1, 1).SetLoops(c.loops, c.type);
    Step(1, 0.25f);
    Step(1, 1);  // 1.25 s
    EXPECT_FLOAT_EQ(x, c.type == LoopType::Yoyo ? 0.75f : 0.25f);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(x, c.atHalfOfSecondLoop);
    // One step far longer than the loops that remain must still stop at the last loop's end value.
    Step(1, 10);
    EXPECT_EQ(x, c.atEnd) << c.loops;
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndIsReadWhenTheTweenStarts) {
  Tweens::To([this] { return x; }, [this](float v) { x = v; }, 1, 1);
  Step(1, 0.5f);
  EXPECT_FLOAT_EQ(x, 0.75f);  // OutQuad(0.5)
  // Finishes the first tween; if it were still active it would keep writing x alongside the second
  // one.
  Step(1, 0.5f);

  x = 0;
  Tweens::To([this] { return x; }, [this](float v) { x = v; }, 1, 1);
  SetDefaultEase(Ease::InQuad);  // after building, before the start
  // InQuad gives 0.5 * 0.5 = 0.25, whereas an ease fixed at build time would give 0.75 again.
  Step(1, 0.5f);
  EXPECT_FLOAT_EQ(x, 0.25f);
}

TEST_F(TweenTest, HandleStaysSafeAfterItsRecordIsReused) {
  TweenHandle old = TweenX(1, 0.1f);
  Step(1, 0.1f);
  EXPECT_FALSE(old.IsActive());
  TweenHandle reused = TweenX(2, 1);
  // Since both handles carry the same index, the index alone cannot decide whether a handle is
  // still valid. If it did, the calls on the old handle would stop the new tween.
  EXPECT_EQ(reused.Id().index, old.Id().index);  // same pooled record
  old.Kill();
  old.Pause();
  EXPECT_TRUE(reused.IsPlaying());
  Step(1, 0.5f);
  EXPECT_FLOAT_EQ(x, 1.5f);
  EXPECT_FALSE(TweenHandle().IsActive());
  TweenHandle().Kill();
}

TEST_F(TweenTest, BadDurationsFromContentActAsZero) {
  for (float duration : {-1.0f, NAN, INFINITY}) {
    x = 0;
    bool completed = false;
    TweenX(3, duration).OnComplete([&] { completed = true; });
    EXPECT_FALSE(completed);
    // Even without a usable duration the tween waits for an update, and one of zero seconds is
    // enough to finish it.
    Step(1, 0);
    EXPECT_TRUE(completed);
    EXPECT_EQ(x, 3);
  }
}

TEST_F(TweenTest, ValueTypesInterpolateAndEndExactly) {
  int i = 0;
  Vec2 v2{};
  Vec3 v3{1, 1, 1};
  Color c{0, 0, 0, 1};
  Color faded{0.2f, 0.4f, 0.6f, 1};
  // The turn from 350 to 10 degrees is 20 degrees across zero, while averaging the plain angles
  // would give 180.
  Quat q = Quat::Euler(0, 350, 0);
  Tweens::FromTo<int>([&](int v) { i = v; }, 0, 10, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{2, -2}, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return v3; }, [&](const Vec3& v) { v3 = v; }, Vec3{3, 5, -1}, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0, 0}, 1).SetEase(Ease::Linear);
  Tweens::ToAlpha([&] { return faded; }, [&](Color v) { faded = v; }, 0, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return q; }, [&](Quat v) { q = v; }, Quat::Euler(0, 10, 0), 1).SetEase(Ease::Linear);
  Step(1, 0.25f);
  EXPECT_EQ(i, 3);  // 2.5 rounds away from zero
  Step(1, 0.25f);
  EXPECT_EQ(i, 5);
  EXPECT_FLOAT_EQ(v2.x, 1);
  EXPECT_FLOAT_EQ(v2.y, -1);
  EXPECT_FLOAT_EQ(v3.y, 3);
  EXPECT_FLOAT_EQ(c.g, 0.25f);
  EXPECT_FLOAT_EQ(faded.a, 0.5f);
  EXPECT_FLOAT_EQ(faded.b, 0.6f);                       // the other channels are left alone
  EXPECT_LT(AngleBetween(q, Quat::Identity()), 0.01f);  // the short way, through 0, not through 180
  Step(1, 0.5f);
  EXPECT_EQ(i, 10);
  EXPECT_EQ(v3, (Vec3{3, 5, -1}));
  EXPECT_EQ(c, (Color{1, 0.5f, 0, 0}));
  EXPECT_EQ(faded.a, 0);
  EXPECT_EQ(q, Quat::Euler(0, 10, 0));
}

TEST_F(TweenTest, IntegerTweenSaturatesInsteadOfOverflowing) {
  int i = 0;
  Tweens::FromTo<int>([&](int v) { i = v; }, 0, INT_MAX, 1).SetEase(Ease::OutBack);
  // Converting a float beyond the range of int is undefined behaviour in C++, so the value has to
  // be clamped before the conversion.
  Step(1, 0.7f);  // OutBack overshoots past INT_MAX here
  EXPECT_EQ(i, INT_MAX);
  Step(1, 0.3f);
  EXPECT_EQ(i, INT_MAX);
}
