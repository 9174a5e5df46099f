/*
 * Sends cars through a pass trigger and checks which of them fill the level's progress and when
 * the level finishes. Pass reports each car as scored or unscored, LevelProgressManager turns
 * scored passes into progress, and the last required one leads to LevelFinished after a delay.
 * Recorders on the three events let the tests compare the whole chain.
 */
#include "scoring/level_progress_manager.hpp"
#include "scoring/pass.hpp"

#include "level/road_fixture.hpp"

namespace {

class ProgressTest : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    scene.CreateObject("Progress").AddComponent<LevelProgressManager>();
    engine::GameObject& trigger = scene.CreateObject("Pass");
    trigger.SetLayer(engine::kIgnoreRaycastLayer);
    trigger.GetTransform().SetPosition({0, 0, 3});
    auto& box = trigger.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({20, 4, 1});
    // The object is off while its child and Pass are added, so WinParticles already exists when
    // the trigger is switched on.
    trigger.SetActive(false);
    win = &trigger.AddChild("WinParticles").AddComponent<TestEffect>();
    trigger.AddComponent<Pass>();
    trigger.SetActive(true);
    lane = &MakeLane(0);
    templ = &CarTemplate("Sedan");
  }
  std::vector<int> Totals() const {
    std::vector<int> out;
    for (const auto& e : progress.events) out.push_back(e->TotalProgress);
    return out;
  }
  Lane* lane = nullptr;
  const engine::GameObject* templ = nullptr;
  TestEffect* win = nullptr;
  Recorder<CarPassed> passed;
  Recorder<LevelProgressAdded> progress;
  Recorder<LevelFinished> finished;
};

TEST_F(ProgressTest, PassesBeforeTheStartAreUnscored) {
  Spawn(*templ, *lane);
  Seconds(1);
  ASSERT_EQ(passed.size(), 1u);
  EXPECT_FALSE(passed[0].IsScored);
  EXPECT_TRUE(progress.events.empty());
}

// The idle traffic still on the road when the player taps Play is no part
// of the level: however long the player waited, only cars spawned in the
// level fill its progress.
TEST_F(ProgressTest, CarsOnTheRoadBeforeTheStartPassUnscored) {
  Spawn(*templ, *lane);
  Seconds(0.2);  // short of the trigger
  // The second argument is the number of passes the level needs. With 2 required and one scored
  // car, the progress stops at 1 and no finish is due.
  LevelStarted::Invoke(LevelStarted(0, 2, 0));
  Spawn(*templ, MakeLane(-2.5f));
  Seconds(1);
  ASSERT_EQ(passed.size(), 2u);
  EXPECT_FALSE(passed[0].IsScored);
  EXPECT_TRUE(passed[1].IsScored);
  EXPECT_EQ(Totals(), (std::vector<int>{1}));
}

TEST_F(ProgressTest, TheLastRequiredPassCompletesTheLevelOnceHalfASecondLater) {
  LevelStarted::Invoke(LevelStarted(0, 3, 0));
  for (int i = 0; i < 3; ++i) {
    Spawn(*templ, *lane);
    Seconds(0.7);
  }
  EXPECT_EQ(Totals(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(win->plays, 1);
  // This fourth car must neither raise the total above 3 nor cause a second LevelFinished.
  Spawn(*templ, *lane);  // a pass once the progress is full
  Seconds(1);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].LevelResult, LevelResult::Completed);
  EXPECT_EQ(Totals().back(), 3);
  EXPECT_EQ(finished[0].DisplayIndex(), 1);
}

TEST_F(ProgressTest, TheFinishWaitsTheDelay) {
  LevelStarted::Invoke(LevelStarted(0, 1, 0));
  // Publishes the pass directly, without a car, so the delay is timed from a known moment: nothing
  // at 0.45 s, the finish by 0.55 s.
  CarPassed::Invoke(CarPassed(nullptr, true));
  Seconds(0.45);
  EXPECT_TRUE(finished.events.empty());
  Seconds(0.1);
  EXPECT_EQ(finished.size(), 1u);
}

TEST_F(ProgressTest, ATransitionDisarmsThePassTrigger) {
  LevelStarted::Invoke(LevelStarted(0, 5, 0));
  LevelTransitionStarted::Invoke(LevelTransitionStarted());
  Spawn(*templ, *lane);
  Seconds(1);
  ASSERT_EQ(passed.size(), 1u);
  EXPECT_FALSE(passed[0].IsScored);
}

}  // namespace
