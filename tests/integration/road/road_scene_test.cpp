// The game scene in process, with the content of the bundle, the screens
// (the policy already accepted), the screens that end a level, and the
// report, driven through the pointer like a finger.
#include <gtest/gtest.h>

#include "app/report.hpp"
#include "cars/car.hpp"
#include "cars/car_movement.hpp"
#include "content/game_content.hpp"
#include "content/game_scene.hpp"
#include "content/level_loop/level_loop_builder.hpp"
#include "core/events/all.hpp"
#include "engine/app_info.hpp"
#include "engine/kv_store.hpp"
#include "engine/loop.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/scene.hpp"
#include "engine/tween/tween_runner.hpp"
#include "input/pointer_input.hpp"
#include "level/lane.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/prefs.hpp"
#include "ui/layout/interface_builder.hpp"

namespace {

class RoadScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Random::Seed(4);
    Prefs::SetBackend(&store);
    PrefsChanged().Invoke();
    engine::Resources::Unload();
    engine::Resources::SetRoot(LANECODE_ASSETS);
    engine::Application::Info().screenWidth = 540;
    engine::Application::Info().screenHeight = 960;
    scene.MakeCurrent();
    tweens.MakeCurrent();
    physics.SetQueriesHitTriggers(false);
    loop.AddSystem(physics);
    loop.AddSystem(tweens);
    ASSERT_EQ(content.Load(), "");
    content::BuildGameScene(scene, content);
    GameState::Default().Get<PolicyAcceptedSavable>().SetValue(true);
    screens = BuildInterface(scene);
    BuildLevelLoop(scene);
  }
  void TearDown() override {
    scene.Clear();
    ReleaseLevelLoopTemplates();
    tweens.KillAll();
    static engine::MemoryStore parked;
    Prefs::SetBackend(&parked);
  }
  void Frame() { loop.Tick(1.0 / 60.0); }

  // A finger swipe over three frames; rightward moves cars towards smaller x.
  void Swipe(bool rightward) {
    PointerInput& p = PointerInput::Primary();
    p.OnPointerDown({270, 300});
    Frame();
    p.OnPointerMove({rightward ? 470.0f : 70.0f, 300});
    Frame();
    p.OnPointerUp({rightward ? 470.0f : 70.0f, 300});
    Frame();
  }

  // The controlled car of a closed lane and a car of its rightward
  // neighbour lane right beside it, if the road shows one now.
  bool FindCarBeside(Lane*& destination) {
    std::vector<Lane*> lanes;
    scene.FindComponents(lanes);
    for (Lane* lane : lanes) {
      Car* head = lane->ControlledCar();
      if (!lane->CanSteer() || !head) continue;
      auto* m = head->GetComponent<CarMovement>();
      Lane* target = m->LeftLane();
      if (!target || target->CanSteer() || m->Speed() > 4) continue;
      const engine::Bounds own = head->GetComponent<engine::Collider>()->WorldBounds();
      for (Car* other : target->Cars()) {
        const engine::Bounds b = other->GetComponent<engine::Collider>()->WorldBounds();
        if (b.Min().z < own.Max().z - 0.3f && b.Max().z > own.Min().z + 0.3f) {
          destination = target;
          return true;
        }
      }
    }
    return false;
  }

  engine::MemoryStore store;
  engine::Scene scene;
  engine::PhysicsWorld physics{scene};
  engine::TweenRunner tweens;
  engine::Loop loop{scene};
  content::GameContent content;
  app::RunReport report;
  InterfaceObjects screens;
};

TEST_F(RoadScene, ASwipeIntoAPassingCarFailsTheLevelByACrash) {
  GameState::Default().Get<LevelIndexSavable>().SetValue(5);  // a generated level with traffic
  Frame();  // the home screen comes up at once
  screens.playButton->Press();
  Lane* destination = nullptr;
  for (int i = 0; i < 60 * 60 && !FindCarBeside(destination); ++i) Frame();
  ASSERT_NE(destination, nullptr) << "no car came beside a waiting car";
  Swipe(true);
  for (int i = 0; i < 60 && report.FinishedLevelCount() == 0; ++i) Frame();
  ASSERT_EQ(report.FinishedLevelCount(), 1);
  const app::LevelRecord& level = report.Levels().front();
  EXPECT_EQ(level.result, LevelResult::Failed);
  EXPECT_GE(level.crashes, 1);
  EXPECT_EQ(level.index, 5);
  EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>().Value(), 5);  // a failure keeps the level
}

TEST_F(RoadScene, TheFirstLevelTeachesTheSwipeWithOneCarAtATime) {
  std::vector<int> controlledAtOnce;
  for (int i = 0; i < 60 * 40 && report.FinishedLevelCount() == 0; ++i) {
    Frame();
    std::vector<Lane*> lanes;
    scene.FindComponents(lanes);
    for (Lane* lane : lanes) {
      Car* head = lane->ControlledCar();
      if (head && head->GetComponent<CarMovement>()->HasStopped()) {
        EXPECT_LE(lane->Cars().size(), 1u);
        Swipe(true);
      }
    }
  }
  ASSERT_EQ(report.FinishedLevelCount(), 1);
  EXPECT_EQ(report.Levels().front().result, LevelResult::Completed);
  // The summary advances the saved level once it has counted the score.
  for (int i = 0; i < 60 * 10 && GameState::Default().Get<LevelIndexSavable>().Value() == 0; ++i) Frame();
  EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>().Value(), 1);
}

}  // namespace
