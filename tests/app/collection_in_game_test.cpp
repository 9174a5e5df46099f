// The collection in the game that GameApp builds: the home screen's
// collection button opens it, every car has its run-time picture, the
// random unlock buys a car once for its price and saves both, and the
// toast pops up.
#include <gtest/gtest.h>

#include <string>

#include "app/game_app.hpp"
#include "app/game_app_fixture.hpp"
#include "save/persistence.hpp"
#include "economy/collectible.hpp"
#include "economy/collection.hpp"
#include "economy/collection/collectible_unlocked_toast.hpp"
#include "economy/collection/collection_panel.hpp"
#include "economy/collection/collection_preview_generator.hpp"
#include "economy/collection/unlock_random_collectible_button.hpp"
#include "engine/ui/button.hpp"
#include "save/collection_savable.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "ui/screens/home_panel.hpp"

namespace {

// Four levels in, 1200 coins, the policy accepted, no car bought yet.
constexpr const char* kSavedGame = R"({
  "format": 1,
  "entries": {
    "DefaultGameState": {"type": "string", "value": "[{\"$type\": \"PolicyAcceptedSavable, Lanecode\", \"Value\": true}, {\"$type\": \"LevelIndexSavable, Lanecode\", \"Value\": 4}, {\"$type\": \"CurrencySavable, Lanecode\", \"Value\": 1200}]"},
    "Rated": {"type": "int", "value": 1}
  }
})";

class CollectionInGame : public GameAppTest {
 protected:
  CollectionInGame() : GameAppTest("collection", kSavedGame, 11) {}
  static engine::Button* ButtonNamed(app::GameApp& game, const char* name) {
    engine::GameObject* object = game.GameScene().Find(name);
    return object ? object->GetComponent<engine::Button>() : nullptr;
  }
  static int32_t Wallet() { return GameState::Default().Get<CurrencySavable>().Value(); }
};

}  // namespace

TEST_F(CollectionInGame, TheHomeButtonOpensTheShopWhereARandomCarIsBoughtOnceAndSaved) {
  app::GameApp game(options, *host);
  game.Init();
  Seconds(game, 0.5);
  engine::Scene& scene = game.GameScene();

  // Every car of the collection has the picture made at start-up.
  const CollectionPreviewGenerator* previews = scene.FindComponent<CollectionPreviewGenerator>(true);
  ASSERT_NE(previews, nullptr);
  ASSERT_NE(Collection::Instance(), nullptr);
  const auto cars = Collection::Instance()->Collectibles();
  EXPECT_EQ(previews->PictureCount(), cars.size());
  for (const Collectible* c : cars) EXPECT_EQ(c->Preview()->Name(), c->UniqueId()) << "the run-time picture";

  engine::Button* open = ButtonNamed(game, "CollectionButton");
  ASSERT_NE(open, nullptr) << "the home screen's collection button";
  open->Press();
  Seconds(game, 0.5);
  CollectionPanel* panel = scene.FindComponent<CollectionPanel>(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsShown());

  const UnlockRandomCollectibleButton* shop = scene.FindComponent<UnlockRandomCollectibleButton>(true);
  engine::Button* buy = ButtonNamed(game, "UnlockButton");
  ASSERT_TRUE(shop && buy);
  const size_t forSale = shop->UnlockableCount();
  ASSERT_GE(forSale, 2u) << "the bundle sells several cars";
  buy->Press();
  EXPECT_EQ(Wallet(), 700);
  for (int i = 0; i < 8; ++i) {
    buy->Press();
    Seconds(game, 0.25);
  }
  Seconds(game, 3);
  EXPECT_FALSE(shop->IsUnlocking());
  EXPECT_EQ(shop->UnlockableCount(), forSale - 1);
  EXPECT_EQ(Wallet(), 700) << "one price for one car, however often it was tapped";
  const std::string bought = GameState::Default().Get<LastUnlockedCollectibleSavable>().Value();
  ASSERT_FALSE(bought.empty());
  EXPECT_TRUE(GameState::Default().Get<CollectionSavable>().IsUnlocked(bought));
  const CollectibleUnlockedToast* toast = scene.FindComponent<CollectibleUnlockedToast>(true);
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->IsShown());
  save::WaitForSaves();  // saves are written off the frame
  const std::string store = Read("data/prefs.json");
  EXPECT_NE(store.find(bought), std::string::npos) << "the car is saved";
  EXPECT_NE(store.find("\\\"Value\\\": 700"), std::string::npos) << "and the wallet with it";

  // Back home, the screen closes; the wallet and the car stay.
  ButtonNamed(game, "BackButton")->Press();
  Seconds(game, 0.5);
  EXPECT_FALSE(panel->IsShown());
  EXPECT_TRUE(scene.FindComponent<HomePanel>()->IsShown());
  game.Shutdown();
  EXPECT_EQ(Wallet(), 700);
}
