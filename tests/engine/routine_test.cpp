#include "engine/routine.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/loop.hpp"

using namespace engine;

namespace {
class Spawner : public Behaviour<Spawner> {
 public:
  std::vector<double> times;
  bool flag = false;
  Routine Every(float seconds, int count) {
    for (int i = 0; i < count; ++i) {
      times.push_back(Time::GameTime());
      co_await WaitSeconds(seconds);
    }
  }
  Routine FrameThenUntil() {
    times.push_back(static_cast<double>(Time::FrameCount()));
    co_await NextFrame();
    times.push_back(static_cast<double>(Time::FrameCount()));
    co_await WaitUntil([this] { return flag; });
    times.push_back(static_cast<double>(Time::FrameCount()));
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) loop.Tick(0.1);
  }
  Scene scene;
  Loop loop{scene};
};
}  // namespace

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesOnGameTime) {
  Spawner& s = scene.CreateObject("S").AddComponent<Spawner>();
  s.StartRoutine(s.Every(0.25f, 3));
  ASSERT_EQ(s.times.size(), 1u);  // ran inside StartRoutine
  Run(10);
  ASSERT_EQ(s.times.size(), 3u);
  EXPECT_NEAR(s.times[1], 0.3, 1e-6);  // first frame at or after 0.25 s
  EXPECT_NEAR(s.times[2], 0.6, 1e-6);  // 0.3 + 0.25 -> 0.6
  EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(RoutineTest, NextFrameAndWaitUntil) {
  Spawner& s = scene.CreateObject("S").AddComponent<Spawner>();
  Run(1);
  s.StartRoutine(s.FrameThenUntil());
  Run(3);
  ASSERT_EQ(s.times.size(), 2u);
  EXPECT_EQ(s.times[1], s.times[0] + 1);
  s.flag = true;
  Run(1);
  EXPECT_EQ(s.times.size(), 3u);
}

TEST_F(RoutineTest, StopsWithItsOwnerOrOnRequest) {
  GameObject& o = scene.CreateObject("S");
  Spawner& s = o.AddComponent<Spawner>();
  RoutineId id = s.StartRoutine(s.Every(0.1f, 100));
  Run(2);
  size_t before = s.times.size();
  s.StopRoutine(id);
  Run(3);
  EXPECT_EQ(s.times.size(), before);

  s.StartRoutine(s.Every(0.1f, 100));
  o.SetActive(false);  // deactivation ends the owner's routines
  EXPECT_EQ(scene.Routines().Count(), 0u);

  o.SetActive(true);
  s.StartRoutine(s.Every(0.1f, 100));
  scene.DestroyImmediate(o);
  EXPECT_EQ(scene.Routines().Count(), 0u);
  Run(3);  // nothing resumes into the destroyed component
}
