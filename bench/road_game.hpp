#pragma once
// The headless game as the benchmarks play it: the game scene with its
// physics and tweens, long generated levels from a level index, played by
// the built-in player with the level driver's pauses between levels.
#include <vector>

#include "app/autoplay.hpp"
#include "app/level_driver.hpp"
#include "cars/car.hpp"
#include "content/game_content.hpp"
#include "content/game_scene.hpp"
#include "core/events/all.hpp"
#include "engine/app_info.hpp"
#include "engine/kv_store.hpp"
#include "engine/loop.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/scene.hpp"
#include "engine/tween/tween_runner.hpp"
#include "level/level_spawner.hpp"
#include "platform/asset_root.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/prefs.hpp"

namespace bench {

constexpr double kFrame = 1.0 / 60.0;

struct RoadGame {
  engine::MemoryStore store;
  engine::Scene scene;
  engine::PhysicsWorld physics{scene};
  engine::TweenRunner tweens{1024};
  engine::Loop loop{scene};
  content::GameContent content;

  // Levels from levelIndex on, each asking requiredPasses passes, with the
  // traffic packed by difficulty (0..1). A system given here runs in every
  // fixed step right after the cars have moved and looked ahead.
  RoadGame(int levelIndex, int requiredPasses, float difficulty, engine::System* afterCars = nullptr) {
    engine::Time::Reset();
    engine::Random::Seed(17);
    Prefs::SetBackend(&store);
    PrefsChanged().Invoke();
    engine::Resources::SetRoot(platform::AssetRoot());
    engine::Application::Info().screenWidth = 540;
    engine::Application::Info().screenHeight = 960;
    scene.MakeCurrent();
    tweens.MakeCurrent();
    physics.SetQueriesHitTriggers(false);
    if (afterCars) loop.AddSystem(*afterCars);
    loop.AddSystem(physics);
    loop.AddSystem(tweens);
    content.Load();
    GameState::Default().Get<LevelIndexSavable>().SetValue(levelIndex);
    content::BuildGameScene(scene, content);
    // Long levels keep the road full; a higher difficulty packs the traffic closer.
    auto* spawner = scene.FindComponent<LevelSpawner>();
    spawner->requiredProgressCurve = KeyframeCurve({{0, static_cast<float>(requiredPasses)}});
    spawner->difficultyCurve = KeyframeCurve({{0, difficulty}});
    scene.CreateObject("AutoPlayer").AddComponent<app::AutoPlayer>();
    scene.CreateObject("LevelDriver").AddComponent<app::LevelDriver>();
  }
  ~RoadGame() {
    scene.Clear();
    tweens.KillAll();
  }
  size_t Cars() const {
    std::vector<Car*> cars;
    scene.FindComponents(cars);
    return cars.size();
  }
};

}  // namespace bench
