// The game as GameApp builds it, played by the built-in player: from the
// second level on every car comes from its template's pool, without a copy,
// and taking cars from their pools and back allocates next to nothing.
#include <gtest/gtest.h>

#include "app/game_app.hpp"
#include "app/game_app_fixture.hpp"
#include "core/events/car_events.hpp"
#include "core/events/level_events.hpp"
#include "engine/heap/heap_count.hpp"
#include "economy/car_collection.hpp"
#include "engine/scene.hpp"

namespace {

class CarPoolsInGame : public GameAppTest {
 protected:
  CarPoolsInGame() : GameAppTest("pools", R"({"format": 1, "entries": {}})", 7) {
    options.autoplay = true;
  }
  // Plays until `level` levels have started (or a limit of game time).
  void PlayUntilLevel(app::GameApp& game, int level) {
    for (int frame = 0; started < level && frame < 60 * 60 * 20; ++frame) ASSERT_TRUE(game.Frame(1.0 / 60));
    ASSERT_GE(started, level) << "the built-in player got no further";
  }

  // The pools of the road's cars, all templates together.
  static engine::Scene::PoolStats CarPools(const engine::Scene& scene) {
    engine::Scene::PoolStats sum;
    auto* collection = dynamic_cast<CarCollection*>(Collection::Find());
    if (!collection) return sum;
    for (const Car* t : collection->Templates) {
      if (!t) continue;
      const engine::Scene::PoolStats s = scene.PoolStatsOf(t->gameObject());
      sum.reused += s.reused;
      sum.copied += s.copied;
      sum.allocations += s.allocations;
    }
    return sum;
  }

  int started = 0;
  uint64_t spawned = 0, despawned = 0;
};

}  // namespace

TEST_F(CarPoolsInGame, AfterTheFirstLevelCarsComeAndGoWithoutCopies) {
  ASSERT_TRUE(engine::heap::IsCounting()) << "this program counts its allocations";
  auto onStart = LevelStarted::Subscribe([this](const LevelStarted&) { ++started; });
  auto onSpawn = CarSpawned::Subscribe([this](const CarSpawned&) { ++spawned; });
  auto onDespawn = CarDespawned::Subscribe([this](const CarDespawned&) { ++despawned; });
  app::GameApp game(options, *host);
  game.Init();
  PlayUntilLevel(game, 2);
  const engine::Scene::PoolStats warm = CarPools(game.GameScene());
  const engine::Scene::PoolStats warmAll = game.GameScene().Pools();
  const uint64_t spawnedBefore = spawned, despawnedBefore = despawned;
  EXPECT_GT(warm.copied, 0u);

  PlayUntilLevel(game, 6);
  const engine::Scene::PoolStats steady = CarPools(game.GameScene());
  EXPECT_GT(spawned - spawnedBefore, 100u);
  EXPECT_GT(despawned - despawnedBefore, 100u);
  EXPECT_EQ(steady.reused - warm.reused, spawned - spawnedBefore) << "every car came from a pool";
  EXPECT_EQ(steady.copied, warm.copied) << "no car was copied in steady play";
  // What reuse may still allocate is a list growing to a new high-water mark
  // (the event bus's listener lists while the road gets denser): a few for
  // the whole run, never some for each car as copying did.
  EXPECT_LT(steady.allocations - warm.allocations, (spawned - spawnedBefore) / 4)
      << "taking cars (their creation hooks and subscriptions included) and taking them back allocated";
  // A level's pieces (layout, road, roadside) come from pools too.
  EXPECT_GT(game.GameScene().Pools().reused - warmAll.reused, steady.reused - warm.reused);
  game.Shutdown();
}
