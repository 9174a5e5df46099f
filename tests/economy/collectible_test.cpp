/*
 * Checks that being owned belongs to a collectible's id and not to one object, so a template and
 * its spawned copies agree. Unlocking goes through the component to the saved game state and
 * announces an event, which the fixture's recorder collects. The last test covers which preview
 * picture is chosen.
 */
#include "economy/collectible.hpp"

#include "level/road_fixture.hpp"
#include "save/collection_savable.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

namespace {

class CollectibleTest : public RoadTest {
 protected:
  Recorder<CollectibleUnlocked> unlocked;
};

TEST_F(CollectibleTest, FreeCarsAreOwnedAndInstancesShareTheTemplatesIdAndState) {
  auto& free = CarTemplate("Sedan");
  auto& bought = CarTemplate("Racer", {{0, 0.5f, 0}, {0.5f, 0.5f, 1}}, CollectibleType::Currency);
  EXPECT_TRUE(free.GetComponent<Collectible>()->IsUnlocked());
  EXPECT_FALSE(bought.GetComponent<Collectible>()->IsUnlocked());
  Lane& lane = MakeLane(0);
  Car& instance = Spawn(bought, lane);
  auto* c = instance.GetComponent<Collectible>();
  EXPECT_EQ(instance.gameObject().Name(), "Racer(Clone)");
  EXPECT_EQ(c->UniqueId(), "Racer");
  // Unlocking the template must show on the copy spawned earlier, as both look up "Racer".
  bought.GetComponent<Collectible>()->Unlock();
  EXPECT_TRUE(c->IsUnlocked());
}

TEST_F(CollectibleTest, UnlockingTwiceAnnouncesTwiceAndStoresOnce) {
  auto& t = CarTemplate("Taxi", {{0, 0.5f, 0}, {0.5f, 0.5f, 1}}, CollectibleType::RewardProgress);
  auto* c = t.GetComponent<Collectible>();
  c->Unlock();
  c->Unlock();
  EXPECT_EQ(unlocked.size(), 2u);
  EXPECT_EQ(unlocked[0].CollectibleId(), "Taxi");
  EXPECT_EQ(GameState::Default().Get<LastUnlockedCollectibleSavable>().Value(), "Taxi");
  // The repeated unlock is announced but adds no second entry to the collection.
  EXPECT_EQ(GameState::Default().Get<CollectionSavable>().Count(), 1u);
}

TEST(CollectiblePreview, TheRunTimePictureWinsWhileItLives) {
  auto authored = std::make_shared<Picture>("Authored");
  Collectible c(CollectibleType::None, authored);
  EXPECT_EQ(c.Preview(), authored.get());
  {
    // The collectible does not own this picture. When the block ends it has to notice the
    // destruction and fall back to the authored one instead of keeping a dead pointer.
    Picture rendered("Rendered");
    c.SetPreview(&rendered);
    EXPECT_EQ(c.Preview(), &rendered);
  }
  EXPECT_EQ(c.Preview(), authored.get());
}

}  // namespace
