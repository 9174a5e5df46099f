#include "engine/routine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/loop.hpp"
#include "engine/routine_frames.hpp"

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

// Routine frames come from kept free lists: what a test must see is that a
// block is never handed to a second routine while the first still runs,
// never to a frame larger than the block, and always comes back, however
// the routine ends.
namespace {
class Framed : public Behaviour<Framed> {
 public:
  std::vector<int> seen;
  // A small frame: a counter that must survive its waits.
  Routine Small(int tag, int steps) {
    int mark = tag;
    for (int i = 0; i < steps; ++i) {
      co_await NextFrame();
      seen.push_back(mark + i);
    }
  }
  // A frame several classes larger, every byte of its buffer written and read
  // back across waits (the sanitizer catches a block too small for it).
  Routine Large(int tag, int steps) {
    unsigned char buffer[1500];
    for (size_t i = 0; i < sizeof buffer; ++i) buffer[i] = static_cast<unsigned char>(tag + i);
    for (int i = 0; i < steps; ++i) {
      co_await NextFrame();
      bool intact = true;
      for (size_t b = 0; b < sizeof buffer; ++b) intact = intact && buffer[b] == static_cast<unsigned char>(tag + b);
      seen.push_back(intact ? tag : -1);
    }
  }
  // Beyond the largest class: straight from the heap and back.
  Routine Huge() {
    unsigned char buffer[RoutineFrames::kLargestClass + 512];
    for (size_t i = 0; i < sizeof buffer; ++i) buffer[i] = static_cast<unsigned char>(i);
    co_await NextFrame();
    seen.push_back(buffer[sizeof buffer - 1]);
  }
};
}  // namespace

TEST_F(RoutineTest, FramesAreKeptAndReusedOnlyOnceTheirRoutineHasEnded) {
  Framed& f = scene.CreateObject("F").AddComponent<Framed>();
  const uint64_t liveBefore = RoutineFrames::Tally().inUse;
  // Warm the lists, then let every routine end.
  for (int i = 0; i < 4; ++i) f.StartRoutine(f.Small(100 * i, 1));
  for (int i = 0; i < 2; ++i) f.StartRoutine(f.Large(7 + i, 1));
  Run(2);
  ASSERT_EQ(RoutineFrames::Tally().inUse, liveBefore);
  f.seen.clear();

  // Running side by side, small and large, each keeps its own frame.
  const RoutineFrames::Counts before = RoutineFrames::Tally();
  for (int i = 0; i < 4; ++i) f.StartRoutine(f.Small(100 * i, 3));
  f.StartRoutine(f.Large(7, 3));
  f.StartRoutine(f.Large(8, 3));
  EXPECT_EQ(RoutineFrames::Tally().inUse, liveBefore + 6);
  Run(4);
  const RoutineFrames::Counts after = RoutineFrames::Tally();
  EXPECT_EQ(after.fromHeap, before.fromHeap) << "the kept blocks were enough";
  EXPECT_EQ(after.reused, before.reused + 6);
  EXPECT_EQ(after.inUse, liveBefore);
  std::vector<int> sorted = f.seen;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 7, 7, 7, 8, 8, 8, 100, 101, 102, 200, 201, 202, 300, 301, 302}));
}

TEST_F(RoutineTest, AFrameGoesBackHoweverItsRoutineEnds) {
  GameObject& o = scene.CreateObject("F");
  Framed& f = o.AddComponent<Framed>();
  const uint64_t live = RoutineFrames::Tally().inUse;
  struct Ending {
    const char* how;
    std::function<void(RoutineId, RoutineId)> end;
  };
  const std::vector<Ending> endings = {
      {"runs to its end", [&](RoutineId, RoutineId) { Run(12); }},
      {"stopped by id",
       [&](RoutineId large, RoutineId small) {
         f.StopRoutine(large);
         f.StopRoutine(small);
       }},
      {"its owner deactivated", [&](RoutineId, RoutineId) { o.SetActive(false), o.SetActive(true); }},
      {"every routine of the scene cleared", [&](RoutineId, RoutineId) { scene.Routines().Clear(); }},
  };
  for (const Ending& ending : endings) {
    const RoutineId large = f.StartRoutine(f.Large(3, 10));
    const RoutineId small = f.StartRoutine(f.Small(0, 10));
    ASSERT_EQ(RoutineFrames::Tally().inUse, live + 2) << ending.how;
    ending.end(large, small);
    EXPECT_EQ(RoutineFrames::Tally().inUse, live) << ending.how;
  }
  // Made and never started (an inactive owner refuses it), and past the classes.
  o.SetActive(false);
  EXPECT_FALSE(f.StartRoutine(f.Small(0, 1)));
  o.SetActive(true);
  const uint64_t heapBefore = RoutineFrames::Tally().fromHeap;
  f.StartRoutine(f.Huge());
  Run(2);
  EXPECT_EQ(f.seen.back(), static_cast<int>((RoutineFrames::kLargestClass + 511) & 0xff));
  EXPECT_EQ(RoutineFrames::Tally().fromHeap, heapBefore + 1);
  EXPECT_EQ(RoutineFrames::Tally().inUse, live);
}

TEST(RoutineFramesTest, ASceneTornDownMidRoutineReturnsItsFrames) {
  const uint64_t live = RoutineFrames::Tally().inUse;
  {
    Scene scene;
    Framed& f = scene.CreateObject("F").AddComponent<Framed>();
    for (int i = 0; i < 3; ++i) f.StartRoutine(f.Large(i, 100));
    f.StartRoutine(f.Small(0, 100));
    EXPECT_EQ(RoutineFrames::Tally().inUse, live + 4);
  }
  EXPECT_EQ(RoutineFrames::Tally().inUse, live);
}
