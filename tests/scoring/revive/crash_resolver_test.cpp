/*
 * Follows a crash from its first report to the removal of the cars. The first report shakes the
 * camera, fails the level and places a marker that grows together with the crash effect; further
 * reports only add cars. ReviveUsed or ReviveDeclined then hangs the crashed cars under the
 * marker, which shrinks away and takes them with it. Game frames must run in between, because
 * growing, shrinking and destroying take time.
 */
#include <gtest/gtest.h>

#include "revive_fixture.hpp"

using engine::Vec3;

namespace {
void ExpectVec(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
}  // namespace

class CrashResolverTest : public ReviveTest {
 protected:
  CrashResolverTest() {
    // Adds the intensities up, so a second shake for the same crash would show as a sum above the
    // expected 0.5.
    shakes = CameraShakeRequested::Subscribe([this](const CameraShakeRequested& e) { shakeIntensity += e.Intensity; });
  }
  float shakeIntensity = 0;
  Ondrel::Subscription shakes;
};

TEST_F(CrashResolverTest, TwoReportsOfOneCrashFailTheLevelOnceAndPlaceOneMarkerOnTheRoad) {
  Wake();
  EXPECT_EQ(volume->Weight(), 0) << "the crash effect starts switched off";
  SetLevelIndex(4);
  ScoreAdded(40, 345, {}).Invoke();
  Car& a = MakeCar("CarA");
  Car& b = MakeCar("CarB");

  Crash(a, {3, 0.4f, 25});
  Crash(b, {3.2f, 0.5f, 25.5f});
  Crash(a, {3, 0.4f, 25});  // a car reporting again is still one crashed car

  // The log shows nested delivery: everything the first crash sets off, including the pause that
  // answers the failed level, comes before the second report. The two later reports add nothing
  // but themselves.
  EXPECT_EQ(events.Take(),
            (std::vector<std::string>{"CarCrashed", "CameraShakeRequested", "CameraBlinkRequested",
                                      "LevelFinished(Failed,345)", "PauseToggled(true)", "CarCrashed", "CarCrashed"}));
  EXPECT_EQ(LevelFinished::Last()->LevelIndex, 4);
  EXPECT_FLOAT_EQ(shakeIntensity, 0.5f);
  EXPECT_EQ(resolver->CrashedCarCount(), 2u);

  engine::GameObject* marker = resolver->CrashMarker();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->Name(), "CrashMarker(Clone)");
  EXPECT_EQ(marker->Parent(), &resolver->gameObject());
  // The marker takes x and z from the first report and drops its height of 0.4 to the road at 0;
  // the second car's position does not move it.
  ExpectVec(marker->GetTransform().Position(), {3, 0, 25});
  ExpectVec(marker->GetTransform().LocalScale(), {0, 1, 0});

  GameFrames(0.3f);
  ExpectVec(marker->GetTransform().LocalScale(), {1, 1, 1});
  EXPECT_FLOAT_EQ(volume->Weight(), 1);
  // Take empties the log, so these are just the events published while the marker grew.
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"VibrationRequested(Failure)", "AdLureShown(Revive)"}));
}

TEST_F(CrashResolverTest, ResolutionTakesBothCarsAwayWithTheMarkerOnReviveAndOnDecline) {
  for (bool revived : {true, false}) {
    SCOPED_TRACE(revived ? "revived" : "declined");
    Wake();
    Car& a = MakeCar("CarA");
    Car& b = MakeCar("CarB");
    engine::Handle<Car> ha(&a), hb(&b);
    Crash(a, {1, 0, 10});
    Crash(b, {1, 0, 10});
    GameFrames(0.1f);  // resolved while the crash is still growing
    engine::Handle<engine::GameObject> marker(resolver->CrashMarker());

    if (revived)
      ReviveUsed().Invoke();
    else
      ReviveDeclined().Invoke();
    // Being children of the marker is what removes the cars: they go when it goes, and the
    // resolver has already forgotten them.
    EXPECT_EQ(a.gameObject().Parent(), marker.Get());
    EXPECT_EQ(b.gameObject().Parent(), marker.Get());
    EXPECT_EQ(resolver->CrashedCarCount(), 0u);
    ExpectVec(marker->GetTransform().LocalScale(), {1, 1, 1});  // the crash-in was completed first

    GameFrames(0.15f);
    EXPECT_FALSE(marker.IsAlive());
    EXPECT_FALSE(ha.IsAlive());
    EXPECT_FALSE(hb.IsAlive());
    EXPECT_FLOAT_EQ(volume->Weight(), 0);
  }
}

// A car that timed out was never reported as crashed, so the resolver has no marker and no cars to
// work on. Both answers must leave the car alive under its old parent and publish nothing further.
TEST_F(CrashResolverTest, ResolvingATimeOutChangesNothing) {
  Wake();
  Car& waiting = MakeCar("Waiting");
  engine::Handle<Car> car(&waiting);
  ReviveUsed().Invoke();
  ReviveDeclined().Invoke();
  GameFrames(0.5f);
  EXPECT_TRUE(car.IsAlive());
  EXPECT_EQ(waiting.gameObject().Parent(), root);
  EXPECT_EQ(resolver->CrashMarker(), nullptr);
  EXPECT_EQ(volume->Weight(), 0);
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"ReviveUsed", "ReviveDeclined"}));
}

TEST_F(CrashResolverTest, ANewCrashDuringTheLastOnesCrashOutKeepsItsOwnMarker) {
  Wake();
  Car& a = MakeCar("CarA");
  Crash(a, {0, 0, 5});
  GameFrames(0.3f);
  engine::Handle<engine::GameObject> first(resolver->CrashMarker());
  ReviveUsed().Invoke();

  Car& b = MakeCar("CarB");
  engine::Handle<Car> hb(&b);
  Crash(b, {2, 0, 40});  // completes the first crash-out, which destroys only its own marker
  engine::Handle<engine::GameObject> second(resolver->CrashMarker());
  GameFrames(0.3f);
  EXPECT_FALSE(first.IsAlive());
  ASSERT_TRUE(second.IsAlive());
  EXPECT_NE(first, second);
  ExpectVec(second->GetTransform().Position(), {2, 0, 40});
  EXPECT_TRUE(hb.IsAlive());
  // The revive ended the first crash, so the second one fails the level again instead of joining
  // it as another report.
  EXPECT_EQ(events.Count("LevelFinished(Failed,0)"), 2);
}

// The marker normally carries the cars away, so without a template the resolver has to remove them
// by itself; failing the level does not depend on the marker either.
TEST_F(CrashResolverTest, WithoutAMarkerTemplateTheCrashedCarsAreStillRemoved) {
  resolver->SetCrashMarkerTemplate(nullptr);
  Wake();
  Car& a = MakeCar("CarA");
  engine::Handle<Car> ha(&a);
  Crash(a, {0, 0, 5});
  EXPECT_EQ(resolver->CrashMarker(), nullptr);
  EXPECT_TRUE(events.Has("LevelFinished(Failed,0)"));
  ReviveDeclined().Invoke();
  GameFrames(0.2f);
  EXPECT_FALSE(ha.IsAlive());
}

// The markers are copied after the first frame, and a crash takes one back
// from its pool as a fresh copy would be: flat at its own place, with
// nothing of the crash before it.
TEST_F(CrashResolverTest, ALaterCrashTakesItsMarkerFromThePoolAsAFreshOne) {
  Wake();
  EXPECT_EQ(scene.PooledCount(markerTemplate), 0u) << "nothing copied in the first frame";
  // Copying waits for a later frame, so the test raises the frame count by hand and resumes the
  // routines; without this the pool would stay empty.
  ++engine::Time::state().frameCount;  // the next frame's routines
  scene.ResumeRoutines();
  EXPECT_EQ(scene.PooledCount(markerTemplate), 2u);
  engine::GameObject carTemplate("PooledCar");
  carTemplate.AddComponent<Car>();
  for (int crash = 0; crash < 3; ++crash) {
    SCOPED_TRACE(crash);
    Car* car = scene.InstantiatePooled(carTemplate, root).GetComponent<Car>();
    const Vec3 at{2.0f * static_cast<float>(crash), 0, 10.0f + static_cast<float>(crash)};
    Crash(*car, at);
    engine::GameObject* marker = resolver->CrashMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Name(), "CrashMarker(Clone)");
    // The previous car was hung under its marker, so a marker returned to the pool without being
    // cleared would still have a child here.
    EXPECT_EQ(marker->ChildCount(), 0u) << "nothing of the last crash";
    ExpectVec(marker->GetTransform().Position(), at);
    ExpectVec(marker->GetTransform().LocalScale(), {0, 1, 0});
    GameFrames(0.3f);
    ReviveDeclined().Invoke();
    EXPECT_EQ(car->gameObject().Parent(), marker);
    GameFrames(0.2f);
    // The count stays at 1 in each round because the same car is taken out and put back; a fresh
    // copy per round would make it grow.
    EXPECT_EQ(scene.PooledCount(carTemplate), 1u) << "the crashed car went back to its pool";
  }
  // Three crashes are served by two copies, so at least one marker was used twice and none was
  // copied during a crash.
  EXPECT_EQ(scene.PoolStatsOf(markerTemplate).copied, 2u) << "every crash took a marker made ahead";
  EXPECT_EQ(scene.PoolStatsOf(markerTemplate).reused, 3u);
}
