/*
 * Checks the tweens that drive a Transform, and what becomes of a tween when the object it writes
 * to is destroyed. The fixture adds a scene with one car to the hand-driven runner, and each test
 * builds tweens, advances them with Step and reads the transform back. The later tests destroy the
 * target midway, at once or deferred, and expect the tween to end without writes or callbacks.
 */
#include "engine/tween/transform_tweens.hpp"

#include <gtest/gtest.h>

#include "engine/scene.hpp"
#include "tween_fixture.hpp"

using namespace engine;

namespace {
class Meter : public Behaviour<Meter> {
 public:
  float value = 0;
};

class TransformTweenTest : public TweenTest {
 protected:
  Scene scene;
  // Members are initialized in the order declared, so scene must stay above car, and car above t.
  GameObject& car = scene.CreateObject("Car");
  Transform& t = car.GetTransform();
};
}  // namespace

TEST_F(TransformTweenTest, AxisShortcutsChangeOnlyTheirAxis) {
  GameObject& parent = scene.CreateObject("Road");
  parent.GetTransform().SetPosition({10, 0, 0});
  car.SetParent(&parent);
  t.SetPosition({12, 1, 5});
  Tweens::MoveX(t, 4, 1).SetEase(Ease::Linear);
  Tweens::ScaleY(t, 3, 1).SetEase(Ease::Linear);
  Step(1, 0.5f);
  // Halfway from world x 12 to 4 is 8. The local x is then -2, as the parent stands at 10.
  EXPECT_NEAR(t.Position().x, 8, 1e-5f);  // world x, under a moved parent
  EXPECT_NEAR(t.Position().y, 1, 1e-5f);
  EXPECT_NEAR(t.Position().z, 5, 1e-5f);
  EXPECT_EQ(t.LocalScale(), (Vec3{1, 2, 1}));
  Step(1, 0.5f);
  EXPECT_NEAR(t.Position().x, 4, 1e-5f);
}

TEST_F(TransformTweenTest, RotationTakesTheShortestPathAndEulerTurnsAngleByAngle) {
  t.SetRotation(Quat::Euler(0, 300, 0));
  Tweens::Rotate(t, Vec3{0, 20, 0}, 1).SetEase(Ease::Linear);
  Step(1, 0.5f);
  // The short way from 300 to 20 is +80 degrees, so halfway is 300 + 40 = 340.
  EXPECT_NEAR(t.EulerAngles().y, 340, 1e-2f);  // through 0, not back through 160
  Step(1, 0.5f);
  EXPECT_NEAR(t.EulerAngles().y, 20, 1e-2f);

  // As a rotation, 380 equals 20, so a shortest-path tween would not move. Here the angle itself
  // is interpolated, and halfway is 20 + 180 = 200.
  Tweens::LocalRotateEuler(t, Vec3{0, 380, 0}, 1).SetEase(Ease::Linear);  // 20 -> 380: a full turn
  Step(1, 0.5f);
  EXPECT_NEAR(t.LocalEulerAngles().y, 200, 1e-2f);
}

TEST_F(TransformTweenTest, PathPassesThroughItsWaypointsAtConstantSpeed) {
  t.SetPosition({0, 0, 0});
  // The source repeated as the first waypoint is not a segment of its own.
  Tweens::MovePath(t, {Vec3{0, 0, 0}, Vec3{5, 5, 0}, Vec3{10, 0, 0}}, 1).SetEase(Ease::Linear);
  std::vector<Vec3> samples{t.Position()};
  for (int i = 0; i < 10; ++i) {
    Step(1, 0.1f);
    samples.push_back(t.Position());
  }
  EXPECT_EQ(samples.back(), (Vec3{10, 0, 0}));
  EXPECT_NEAR(samples[5].x, 5, 1e-2f);  // half the length is the middle waypoint, by symmetry
  EXPECT_NEAR(samples[5].y, 5, 0.05f);
  // Equal time steps must cover equal distances, so the first gap serves as the measure for the
  // others.
  float first = Distance(samples[0], samples[1]);
  for (size_t i = 1; i + 1 < samples.size(); ++i)
    EXPECT_NEAR(Distance(samples[i], samples[i + 1]), first, 0.03f * first);
}

TEST_F(TransformTweenTest, TweenOnADestroyedObjectNeverWritesAndEndsQuietly) {
  TweenHandle move = Tweens::MoveX(t, 4, 1).OnComplete(Log("complete")).OnKill(Log("kill"));
  TweenHandle paused = Tweens::Scale(t, 2, 1).OnKill(Log("kill"));
  Step(1, 0.5f);
  paused.Pause();
  scene.DestroyImmediate(car);  // the transform's memory is gone
  Step(1, 0.25f);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(paused.IsActive());  // paused or not, it ends with its object
  paused.Play();
  paused.Complete();
  // Neither OnComplete nor OnKill runs for a tween that ends because its object is gone, and the
  // later Play and Complete calls do nothing.
  EXPECT_TRUE(log.empty());
}

TEST_F(TransformTweenTest, TweenBoundToAComponentStopsWhenItIsDestroyed) {
  Meter& meter = car.AddComponent<Meter>();
  int writes = 0;
  // The lambdas hold a plain pointer, so only SetTarget ties the tween to the component's life.
  Meter* m = &meter;
  TweenHandle tween =
      Tweens::To([m] { return m->value; }, [m, &writes](float v) { m->value = v, ++writes; }, 1, 1).SetTarget(meter);
  Step(1, 0.25f);
  EXPECT_EQ(writes, 1);
  scene.Destroy(meter);
  Step(1, 0.25f);  // deferred: the component lives until the frame's end
  scene.FlushDestroyed();
  Step(1, 0.25f);
  // The steps before the flush each write once; the one after it does not.
  EXPECT_EQ(writes, 2);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TransformTweenTest, ChildOnADestroyedObjectDropsOutAndTheSequenceGoesOn) {
  GameObject& marker = scene.CreateObject("Marker");
  TweenSequence s = Tweens::Sequence();
  s.Append(Tweens::Scale(marker.GetTransform(), 2, 1));
  s.Insert(0, TweenX(1, 1));
  s.AppendCallback(Log("end"));
  Step(1, 0.5f);
  scene.DestroyImmediate(marker);
  Step(1, 0.5f);
  // The lost child neither stops the sequence nor shortens it: x still reaches 1 and the end
  // callback fires.
  EXPECT_EQ(x, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"end"}));

  // Complete on a sequence whose object is gone writes nothing to it either.
  GameObject& other = scene.CreateObject("Other");
  TweenSequence bound = Tweens::Sequence().Append(Tweens::Move(other.GetTransform(), {1, 1, 1}, 1));
  bound.SetTarget(other).AppendCallback(Log("bound end"));
  scene.DestroyImmediate(other);
  bound.Complete();
  EXPECT_FALSE(bound.IsActive());
  // The last entry is still the earlier sequence's, so Complete did not run "bound end".
  EXPECT_EQ(log.back(), "end");
}
