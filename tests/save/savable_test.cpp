#include "save/collection_savable.hpp"
#include "save/game_state_savables.hpp"
#include "save/saturating.hpp"
#include "save/savable_set.hpp"
#include "save/settings_savables.hpp"
#include "save_fixture.hpp"

using SavableTest = SaveTest;

TEST_F(SavableTest, FirstWriteIsSilentLaterChangesPublishOnce) {
  CurrencySavable currency;
  currency.SetValue(5);  // the write a load makes
  EXPECT_TRUE(changed.empty());
  currency.SetValue(5);
  EXPECT_TRUE(changed.empty()) << "the same value is no change";
  currency.SetValue(6);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], &currency);
}

TEST_F(SavableTest, ReadingInitializesSoTheNextWritePublishes) {
  LastUnlockedCollectibleSavable last;
  EXPECT_EQ(last.Value(), "");
  last.SetValue("Sedan");
  EXPECT_EQ(changed.size(), 1u);
}

TEST_F(SavableTest, DefaultsComeFromTheClass) {
  AudioSettingSavable audio;
  DeveloperModeSavable developer;
  EXPECT_TRUE(audio.Value());
  EXPECT_FALSE(developer.Value());
  EXPECT_EQ(audio.DisplayName(), "AudioSettingSavable");
}

TEST_F(SavableTest, EventNamesTheSavableThroughAHandle) {
  engine::Handle<Savable> named;
  auto sub = SavableChanged::Subscribe([&](const SavableChanged& e) { named = e.Savable; });
  {
    CurrencySavable currency;
    currency.Value();
    currency.SetValue(1);
    EXPECT_EQ(named.Get(), &currency);
  }
  EXPECT_FALSE(named.IsAlive()) << "a handle to a destroyed savable reads as empty";
}

namespace {
// Exposes Remove, which the game's only dictionary does not use.
class RemovableCollection final : public DictionarySavable<std::string, bool> {
 public:
  std::string_view TypeName() const override { return "RemovableCollection"; }
  using DictionarySavable::Add;
  using DictionarySavable::Remove;
};
}  // namespace

TEST_F(SavableTest, DictionaryRemovePublishesEvenForAnAbsentKey) {
  RemovableCollection c;
  c.Add("Sedan", true);
  c.Remove("Sedan");
  c.Remove("Sedan");
  EXPECT_EQ(changed.size(), 3u);
  bool value = true;
  EXPECT_FALSE(c.TryGetValue("Sedan", value));
}

// The map keeps its order and an index beside it: both must agree after
// removals from the middle and after a restore with a repeated key.
TEST_F(SavableTest, DictionaryLookupsFollowRemovalsAndRestores) {
  RemovableCollection c;
  for (const char* id : {"A", "B", "C", "D"}) c.Add(id, true);
  c.Remove("B");
  c.Add("B", false);
  c.Remove("A");
  bool value = true;
  EXPECT_TRUE(c.TryGetValue("B", value) && !value);
  EXPECT_TRUE(c.TryGetValue("D", value) && value);
  EXPECT_FALSE(c.TryGetValue("A", value));
  EXPECT_EQ(c.Count(), 3u);

  CollectionSavable restored;
  SaveSystem::Internal::StoredMap stored{{"Van", true}, {"Bus", 3}, {"Van", false}, {"Cab", true}};
  size_t dropped = 0;
  ASSERT_TRUE(restored.RestoreMember("Dictionary", stored, dropped));
  EXPECT_EQ(dropped, 1u) << "a value of the wrong kind leaves out its pair alone";
  EXPECT_EQ(restored.Count(), 2u);
  EXPECT_TRUE(restored.TryGetValue("Van", value) && !value) << "the later copy of a key wins";
  EXPECT_TRUE(restored.IsUnlocked("Cab"));
}

TEST_F(SavableTest, UnlockIsUnlockedWhateverTheStoredBoolean) {
  CollectionSavable collection;
  SaveSystem::Internal::StoredMap stored{{"Truck", false}};
  size_t dropped = 0;
  ASSERT_TRUE(collection.RestoreMember("Dictionary", stored, dropped));
  EXPECT_TRUE(collection.IsUnlocked("Truck"));
  collection.Unlock("Truck");
  EXPECT_TRUE(changed.empty());
  collection.Unlock("Sedan");
  collection.Unlock("Sedan");
  EXPECT_EQ(changed.size(), 1u);
  bool value = false;
  EXPECT_TRUE(collection.TryGetValue("Sedan", value) && value);
}

TEST(Saturating, AdditionStopsAtTheLimitsOf32Bits) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    int32_t a, b, sum;
  } cases[] = {{1, 2, 3}, {kMax, 1, kMax}, {kMax - 5, 10, kMax}, {kMin, -1, kMin}, {kMin, kMax, -1}, {-5, 3, -2}};
  for (const Case& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST_F(SavableTest, CurrencyNeverWrapsToNegative) {
  CurrencySavable currency;
  currency.SetValue(std::numeric_limits<int32_t>::max() - 1);
  AddSaturating(currency, 1000);
  EXPECT_EQ(currency.Value(), std::numeric_limits<int32_t>::max());
}
