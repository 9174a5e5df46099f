/*
 * Builds levels from small templates and checks what the spawner picks, places, copies and
 * announces. SetUp makes three layouts, three roads and five segments outside the scene and hands
 * the spawner plain pointers to them. A test then sets the level index and runs a frame, or
 * invokes LevelTransitionStarted or LevelStartRequested, and reads the result from CurrentLayout()
 * or the recorders.
 */
#include "level/level_spawner.hpp"

#include "level/custom_level.hpp"
#include "level/environment_set.hpp"
#include "level/layout.hpp"
#include "level/road_fixture.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

namespace {

class LevelSpawnerTest : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    for (int i = 0; i < 3; ++i) {
      auto layout = std::make_unique<engine::GameObject>("Layout" + std::to_string(i));
      // Unlocked from levels 0, 5 and 10, so a level below 5 has just one layout to take.
      layout->AddComponent<Layout>().UnlockedAtLevel = i * 5;
      layout->AddChild("RoadSlot").AddComponent<RoadSlot>();
      engine::GameObject& slots = layout->AddChild("Slots");
      for (int s = 0; s < 4; ++s) {
        engine::GameObject& slot = slots.AddChild("Slot");
        // Even slots lie left of the road and odd ones right, 4 units apart: slot 3 is at x 9.5, z
        // 12.
        slot.GetTransform().SetLocalPosition({s % 2 ? 9.5f : -9.5f, 0, 4.0f * s});
        slot.AddComponent<SegmentSlot>();
      }
      layouts.push_back(std::move(layout));
    }
    for (int i = 0; i < 3; ++i) {
      roads.push_back(std::make_unique<engine::GameObject>("Road" + std::to_string(i)));
      roads.back()->AddComponent<Road>();
    }
    for (int i = 0; i < 5; ++i) {
      segments.push_back(std::make_unique<engine::GameObject>("Segment" + std::to_string(i)));
      segments.back()->AddComponent<Segment>();
    }
    for (auto& r : roads) roadSet.Roads.push_back(r.get());
    for (auto& s : segments) segmentSet.Segments.push_back(s.get());
    environment.Roads = &roadSet;
    environment.SegmentSets = {&segmentSet};
    spawner = &scene.CreateObject("LevelSpawner").AddComponent<LevelSpawner>();
    for (auto& l : layouts) spawner->layoutTemplates.push_back(l.get());
    spawner->environmentSets = {&environment};
    // The curves run from level 0 to 10. Level 3 reads 12.9 + 3 = 15.9, which is announced as 15,
    // and difficulty 0.25 + 0.15 = 0.4; past level 10 the last key holds.
    spawner->requiredProgressCurve = KeyframeCurve({{0, 12.9f}, {10, 22.9f}});
    spawner->difficultyCurve = KeyframeCurve({{0, 0.25f}, {10, 0.75f}});
  }
  void SetLevel(int index) { GameState::Default().Get<LevelIndexSavable>().SetValue(index); }
  std::string RoadName() const {
    engine::GameObject* slot = spawner->CurrentLayout()->gameObject().FindChild("RoadSlot");
    return slot->ChildCount() ? slot->Child(0).Name() : "";
  }
  std::vector<std::string> SegmentNames() const {
    engine::GameObject* slots = spawner->CurrentLayout()->gameObject().FindChild("Slots");
    std::vector<std::string> out;
    // Each slot must hold its piece already, so call this only once a level is built.
    for (size_t i = 0; i < slots->ChildCount(); ++i) out.push_back(slots->Child(i).Child(0).Name());
    return out;
  }

  // Owners of the templates; the sets and the spawner hold plain pointers into them. TearDown
  // clears the scene, and the spawner with it, before these members are destroyed.
  std::vector<std::unique_ptr<engine::GameObject>> layouts, roads, segments;
  RoadSet roadSet;
  SegmentSet segmentSet;
  EnvironmentSet environment;
  LevelSpawner* spawner = nullptr;
  Recorder<LevelSpawned> spawned;
  Recorder<LevelStarted> started;
};

TEST_F(LevelSpawnerTest, AHandMadeLevelBuildsItsLayoutAndNamesItself) {
  CustomLevel custom;
  custom.LayoutIndex = 2;
  spawner->customLevels = {&custom};
  Frames(1);
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0].LayoutIndex, 2);
  EXPECT_EQ(spawned[0].CustomLevel.Get(), &custom);
  EXPECT_EQ(RoadName(), "Road2(Clone)");
}

TEST_F(LevelSpawnerTest, AGeneratedLevelLooksTheSameEveryTimeItIsBuilt) {
  SetLevel(12);
  Frames(1);
  const int layout = spawned.back().LayoutIndex;
  const std::vector<std::string> first = SegmentNames();
  for (int i = 0; i < 3; ++i) {
    // No frame runs between the transition and the checks, so the rebuild has to happen inside the
    // event.
    LevelTransitionStarted::Invoke(LevelTransitionStarted());
    EXPECT_EQ(spawned.back().LayoutIndex, layout);
    EXPECT_EQ(SegmentNames(), first);
  }
  EXPECT_EQ(scene.FindComponent<Layout>(), spawner->CurrentLayout());  // the old layout is gone at once
}

// Segments are authored for the right of the road; on the left they are
// turned round, so that both sides face it.
TEST_F(LevelSpawnerTest, SegmentsOnTheLeftAreTurnedToFaceTheRoad) {
  SetLevel(3);
  Frames(1);
  engine::GameObject* slots = spawner->CurrentLayout()->gameObject().FindChild("Slots");
  ASSERT_EQ(slots->ChildCount(), 4u);
  for (size_t i = 0; i < slots->ChildCount(); ++i) {
    const engine::Transform& piece = slots->Child(i).Child(0).GetTransform();
    // A segment's front is its -x side. In slot 0, on the left, a half turn makes it +x; in slot 1
    // it stays -x.
    const engine::Vec3 front = piece.Rotation() * engine::Vec3{-1, 0, 0};
    EXPECT_NEAR(front.x, i % 2 ? -1.0f : 1.0f, 1e-4f) << "slot " << i << ": the front points at the road";
  }
}

// One of each layout and road and, of each roadside piece, as many as the
// slots of a layout: from the frame after the first, a few a frame, and no
// level after that copies a template, whichever it builds.
TEST_F(LevelSpawnerTest, EveryPieceALevelCanTakeIsCopiedAheadAFewAFrame) {
  spawner->poolWarmPerFrame = 4;
  Frames(1);
  const uint64_t firstLevel = scene.Pools().copied;
  EXPECT_EQ(firstLevel, 1u + 1 + 4) << "the first frame copies only the level it shows";
  Frames(1);
  // Warming spends its limit of 4 on this frame, taking the total from 6 to 10; the other 16
  // copies need four more frames, well within the ten below.
  EXPECT_EQ(scene.Pools().copied, firstLevel + 4);
  Frames(10);
  EXPECT_EQ(scene.Pools().copied, 3u + 3 + 5 * 4);
  // The copies standing in the level on show count too, since 20 segment copies in all already
  // meet the need.
  for (const auto& segment : segments) EXPECT_EQ(scene.PoolShortfall(*segment, 4), 0u) << segment->Name();
  for (const auto& road : roads) EXPECT_EQ(scene.PoolShortfall(*road, 1), 0u) << road->Name();
  const uint64_t copied = scene.Pools().copied, reused = scene.Pools().reused;
  for (int level = 0; level < 40; ++level) {
    SetLevel(level);
    LevelTransitionStarted::Invoke(LevelTransitionStarted());
    for (const std::string& name : SegmentNames()) EXPECT_NE(name, "") << level;
    EXPECT_FALSE(RoadName().empty()) << level;
  }
  EXPECT_EQ(scene.Pools().copied, copied) << "no level copied a template";
  // Each of the 40 levels takes one layout, one road and four segments from the pool, 240 in all.
  EXPECT_EQ(scene.Pools().reused, reused + 40 * (1 + 1 + 4));
}

TEST_F(LevelSpawnerTest, OnlyUnlockedLayoutsAreCandidates) {
  for (int level = 0; level < 5; ++level) EXPECT_EQ(spawner->LayoutIndexFor(level), 0) << level;
  bool sawLater = false;
  for (int level = 10; level < 40; ++level) sawLater = sawLater || spawner->LayoutIndexFor(level) == 2;
  EXPECT_TRUE(sawLater);
}

TEST_F(LevelSpawnerTest, ALayoutListedTwiceIsPublishedByItsFirstOccurrence) {
  spawner->layoutTemplates = {layouts[0].get(), layouts[0].get()};
  for (int level = 0; level < 20; ++level) EXPECT_EQ(spawner->LayoutIndexFor(level), 0);
}

TEST_F(LevelSpawnerTest, AnnouncedProgressAndDifficulty) {
  CustomLevel override0, overrideMinus, overrideBig, scripted;
  override0.DifficultyOverride = 0;
  overrideMinus.DifficultyOverride = -1;
  overrideBig.DifficultyOverride = 1.7f;
  scripted.CustomCarSpawns = {{0, 0, false}, {0, 1, false}};
  // Entry i belongs to level i. An override of 0 counts, -1 leaves the curve in force (0.3 for
  // level 1) and 1.7 is capped at 1. The null entry falls back to the curves, and the scripted
  // level requires progress equal to its number of spawns, here 2.
  spawner->customLevels = {&override0, &overrideMinus, &overrideBig, nullptr, &scripted};
  const struct {
    int index, progress;
    float difficulty;
  } cases[] = {{0, 12, 0}, {1, 13, 0.3f}, {2, 14, 1}, {3, 15, 0.4f}, {4, 2, 0.45f}, {20, 22, 0.75f}};
  for (const auto& c : cases) {
    LevelStartRequested::Invoke(LevelStartRequested(c.index));
    EXPECT_EQ(started.back().LevelIndex, c.index);
    EXPECT_EQ(started.back().RequiredProgress, c.progress) << c.index;
    EXPECT_NEAR(started.back().Difficulty, c.difficulty, 1e-5f) << c.index;
  }
  EXPECT_EQ(started.back().DisplayIndex(), 21);
}

}  // namespace
