#include "save/collection_savable.hpp"
#include "save/game_settings.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/settings_savables.hpp"
#include "save_fixture.hpp"

using CatalogueTest = SaveTest;

TEST_F(CatalogueTest, FirstRunGivesTheDefaultsAndWritesEachRead) {
  EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>().Value(), 0);
  EXPECT_EQ(GameState::Default().Get<CurrencySavable>().Value(), 0);
  EXPECT_EQ(GameState::Default().Get<RewardProgressSavable>().Value(), 0);
  EXPECT_FALSE(GameState::Default().Get<PolicyAcceptedSavable>().Value());
  EXPECT_EQ(GameState::Default().Get<LastUnlockedCollectibleSavable>().Value(), "");
  EXPECT_EQ(GameState::Default().Get<CollectionSavable>().Count(), 0u);
  EXPECT_EQ(TakeWrites("DefaultGameState"), 6);
  EXPECT_TRUE(GameSettings::Default().Get<AudioSettingSavable>().Value());
  EXPECT_TRUE(GameSettings::Default().Get<MusicSettingSavable>().Value());
  EXPECT_TRUE(GameSettings::Default().Get<VibrationsSettingSavable>().Value());
  EXPECT_FALSE(GameSettings::Default().Get<DeveloperModeSavable>().Value());
  EXPECT_FALSE(GameSettings::Default().Get<FakeAdsSavable>().Value());
  EXPECT_EQ(TakeWrites("DefaultSettings"), 5);
  EXPECT_TRUE(changed.empty());
}

TEST_F(CatalogueTest, UnlockTwiceWritesOnce) {
  GameSettings::Default();
  CollectionSavable& collection = GameState::Default().Get<CollectionSavable>();
  TakeWrites("DefaultGameState");
  collection.Unlock("Sedan");
  collection.Unlock("Sedan");
  EXPECT_EQ(TakeWrites("DefaultGameState"), 1);
  EXPECT_EQ(TakeWrites("DefaultSettings"), 1) << "every change rewrites both documents";
}

TEST_F(CatalogueTest, DeletingTheGameStateKeepsTheSettings) {
  GameState::Default().Get<CurrencySavable>().SetValue(300);
  GameState::Default().Get<CurrencySavable>().SetValue(301);
  GameSettings::Default().Get<MusicSettingSavable>().Value();
  GameSettings::Default().Get<MusicSettingSavable>().SetValue(false);
  Prefs::Delete(GameState::kKey);
  EXPECT_EQ(GameState::Default().Get<CurrencySavable>().Value(), 0);
  EXPECT_FALSE(GameSettings::Default().Get<MusicSettingSavable>().Value());
}

TEST_F(CatalogueTest, DeleteAllStartsEverySavableAgainFromItsDefault) {
  GameState::Default().Get<LevelIndexSavable>().SetValue(7);
  GameState::Default().Get<LevelIndexSavable>().SetValue(8);
  GameSettings::Default().Get<AudioSettingSavable>().SetValue(false);
  GameSettings::Default().Get<AudioSettingSavable>().SetValue(true);
  GameSettings::Default().Get<AudioSettingSavable>().SetValue(false);
  Prefs::DeleteAll();
  EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>().Value(), 0);
  EXPECT_TRUE(GameSettings::Default().Get<AudioSettingSavable>().Value());
}

TEST_F(CatalogueTest, AStoredGameLoadsIntoBothSets) {
  Prefs::SetString(GameState::kKey, R"([{"$type": "CurrencySavable, Lanecode", "Value": 120},
    {"$type": "CollectionSavable, Lanecode", "Dictionary": {"Sedan": true}}])");
  Prefs::SetString(GameSettings::kKey, R"([{"$type": "VibrationsSettingSavable, Lanecode", "Value": false}])");
  PrefsChanged().Invoke();
  EXPECT_EQ(GameState::Default().Get<CurrencySavable>().Value(), 120);
  EXPECT_TRUE(GameState::Default().Get<CollectionSavable>().IsUnlocked("Sedan"));
  EXPECT_FALSE(GameSettings::Default().Get<VibrationsSettingSavable>().Value());
}
