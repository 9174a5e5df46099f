// The pass line for the camera the game builds: every lane's cars pass
// where the player sees them, low on the screen, and leave the road only once
// they are out of sight. A new framing of the camera moves the line with it.
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "integration/balance/game_fixture.hpp"
#include "cars/obstacle.hpp"
#include "level/despawner.hpp"
#include "level/lane.hpp"
#include "level/level_spawner.hpp"
#include "level/road_view.hpp"
#include "scoring/pass.hpp"

namespace {

class PassLine : public GameFixture {};

// The trigger's near face along z: where a car's front enters it.
float EntryZ(const engine::Component& trigger) {
  const auto* box = trigger.GetComponent<engine::BoxCollider>();
  return box->WorldBounds().Min().z;
}

TEST_F(PassLine, EveryLaneOfEveryLayoutPassesWhereTheCameraShowsIt) {
  // A level for each layout, found through the game's own pick.
  SaveAt(0);
  Start();
  LevelSpawner* spawner = Scene().FindComponent<LevelSpawner>();
  ASSERT_NE(spawner, nullptr);
  std::vector<int> levelOfLayout(spawner->layoutTemplates.size(), -1);
  for (int level = 0; level < 200; ++level) {
    int& slot = levelOfLayout[static_cast<size_t>(spawner->LayoutIndexFor(level))];
    if (slot < 0) slot = level;
  }
  game->Shutdown();
  game.reset();
  for (int level : levelOfLayout) {
    ASSERT_GE(level, 0) << "a layout no level uses";
    SCOPED_TRACE("level index " + std::to_string(level));
    SaveAt(level);
    Start();
    Frames(2);
    const engine::Camera* camera = Scene().FindComponent<engine::Camera>();
    const Pass* pass = Scene().FindComponent<Pass>();
    const Despawner* despawner = Scene().FindComponent<Despawner>();
    ASSERT_TRUE(camera && pass && despawner);
    const RoadView view(*camera);
    const float passZ = EntryZ(*pass), goneZ = EntryZ(*despawner);
    std::vector<Lane*> lanes;
    Scene().FindComponents(lanes);
    ASSERT_GE(lanes.size(), 3u);
    for (const Lane* lane : lanes) {
      const float x = lane->transform().Position().x;
      // A car of ordinary size whose front is entering the trigger.
      const engine::Bounds atPass{{x, 0.75f, passZ - 2.1f}, {0.9f, 0.75f, 2.1f}};
      EXPECT_TRUE(view.Shows(atPass)) << "lane at x " << x;
      const float y = view.Viewport({x, 0, passZ}).y;
      EXPECT_GT(y, 0.0f) << "the pass is above the bottom edge";
      EXPECT_LT(y, 0.25f) << "and low on the screen";
      const engine::Bounds atRemoval{{x, 1.25f, goneZ - 3}, {1.2f, 1.25f, 3}};
      EXPECT_FALSE(view.Shows(atRemoval)) << "a car is removed out of sight";
    }
    for (const Lane* lane : lanes) {
      if (const Obstacle* o = lane->GetObstacle()) {
        EXPECT_GT(passZ, o->transform().Position().z + 4) << "a car swiped out of a closed lane passes after it merged";
      }
    }
    game->Shutdown();
    game.reset();
  }
}

}  // namespace
