#include "save/savable_set.hpp"

#include "save/collection_savable.hpp"
#include "save/game_state_savables.hpp"
#include "save/save_notices.hpp"
#include "save/settings_savables.hpp"
#include "save_fixture.hpp"

using SavableSetTest = SaveTest;

TEST_F(SavableSetTest, AbsentKeyAndEmptyStringGiveAnEmptySet) {
  SavableSet absent("Absent");
  EXPECT_TRUE(absent.Savables().empty());
  Prefs::SetString("Empty", "");
  SavableSet empty("Empty");
  EXPECT_TRUE(empty.Savables().empty());
  EXPECT_FALSE(Prefs::HasKey("Empty.unreadable"));
}

TEST_F(SavableSetTest, GetCreatesWritesAndTheNextChangePublishes) {
  SavableSet set("Set");
  CurrencySavable& currency = set.Get<CurrencySavable>();
  EXPECT_EQ(TakeWrites("Set"), 1);
  EXPECT_GE(store.saves, 1) << "the document is flushed";
  EXPECT_EQ(Prefs::GetString("Set"), "[\n  {\n    \"$type\": \"CurrencySavable, Lanecode\",\n    \"Value\": 0\n  }\n]");
  EXPECT_EQ(&set.Get<CurrencySavable>(), &currency);
  EXPECT_EQ(TakeWrites("Set"), 0) << "fetching an existing savable writes nothing";
  currency.SetValue(50);
  EXPECT_EQ(changed.size(), 1u) << "writing the set read Value and so initialized it";
  EXPECT_EQ(TakeWrites("Set"), 1);
  currency.SetValue(50);
  EXPECT_EQ(TakeWrites("Set"), 0);
}

TEST_F(SavableSetTest, OneChangeRewritesEverySet) {
  SavableSet a("A");
  SavableSet b("B");
  a.Get<CurrencySavable>();
  b.Get<AudioSettingSavable>();
  TakeWrites("A");
  TakeWrites("B");
  a.Get<CurrencySavable>().SetValue(3);
  EXPECT_EQ(TakeWrites("A"), 1);
  EXPECT_EQ(TakeWrites("B"), 1);
  SavableSet reloaded("A");
  EXPECT_EQ(reloaded.Get<CurrencySavable>().Value(), 3);
}

TEST_F(SavableSetTest, TwoSavablesOfOneClassBothLoadAndGetReturnsTheFirst) {
  Prefs::SetString("Set", R"([{"$type": "CurrencySavable, Lanecode", "Value": 1},
                              {"$type": "CurrencySavable, Lanecode", "Value": 2}])");
  SavableSet set("Set");
  ASSERT_EQ(set.Savables().size(), 2u);
  EXPECT_EQ(set.Get<CurrencySavable>().Value(), 1);
  set.Get<CurrencySavable>().SetValue(5);
  SavableSet again("Set");
  ASSERT_EQ(again.Savables().size(), 2u);
  EXPECT_EQ(dynamic_cast<CurrencySavable&>(*again.Savables()[1]).Value(), 2);
}

TEST_F(SavableSetTest, AnUnreadableDocumentIsKeptAsideAndTheSetStartsEmpty) {
  const std::string broken = R"([{"$type": "CurrencySavable, Lanecode", "Value": 1200)";
  Prefs::SetString("Set", broken);
  SavableSet set("Set");
  EXPECT_TRUE(set.Savables().empty());
  EXPECT_EQ(Prefs::GetString("Set.unreadable"), broken);
  set.Get<CurrencySavable>().SetValue(5);
  EXPECT_EQ(Prefs::GetString("Set.unreadable"), broken) << "the next write does not destroy it";
  EXPECT_NE(Prefs::GetString("Set"), broken);

  // Reloading the same broken text again keeps one copy; a different broken
  // text later gets a side key of its own.
  Prefs::SetString("Set", broken);
  Prefs::Delete("Unrelated");
  EXPECT_FALSE(Prefs::HasKey("Set.unreadable.2"));
  Prefs::SetString("Set", "{ also broken");
  Prefs::Delete("Unrelated");
  EXPECT_EQ(Prefs::GetString("Set.unreadable"), broken);
  EXPECT_EQ(Prefs::GetString("Set.unreadable.2"), "{ also broken");
}

// A currency written as text loses the currency alone: the level and the
// cars load, the document as it was is kept aside, and the repair is told.
TEST_F(SavableSetTest, ABadEntryCostsThatEntryAloneAndTheOriginalIsKept) {
  save::TakeRepairs();
  const std::string doc = R"([{"$type": "LevelIndexSavable, Lanecode", "Value": 9},
                              {"$type": "CurrencySavable, Lanecode", "Value": "120"},
                              {"$type": "CollectionSavable, Lanecode", "Dictionary": {"Sedan": true}}])";
  Prefs::SetString("Set", doc);
  SavableSet set("Set");
  EXPECT_EQ(set.Get<LevelIndexSavable>().Value(), 9);
  EXPECT_TRUE(set.Get<CollectionSavable>().IsUnlocked("Sedan"));
  EXPECT_EQ(set.Get<CurrencySavable>().Value(), 0);
  EXPECT_EQ(Prefs::GetString("Set.unreadable"), doc);
  const std::vector<std::string> notes = save::TakeRepairs();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].rfind("Set: entry 2 is left out (", 0), 0u) << notes[0];
  EXPECT_NE(notes[0].find("kept as Set.unreadable"), std::string::npos) << notes[0];
}

// With the storage refusing every flush, the damaged document's copy aside
// exists only in memory; the document must then stay in the store as it
// was, and be written only once the copy has landed.
TEST_F(SavableSetTest, ADamagedDocumentIsNotWrittenOverBeforeItsCopyAsideIsSaved) {
  const std::string broken = "[{]";
  Prefs::SetString("Set", broken);
  store.failSaves = true;
  SavableSet set("Set");
  set.Get<CurrencySavable>().SetValue(30);
  EXPECT_EQ(Prefs::GetString("Set"), broken) << "still the damaged document";
  store.failSaves = false;
  set.WritePending();
  EXPECT_NE(Prefs::GetString("Set").find("\"Value\": 30"), std::string::npos);
  EXPECT_EQ(Prefs::GetString("Set.unreadable"), broken);
  save::TakeRepairs();
}

// A document edited by hand into a number is no document, but the number is
// what the player had: it is kept aside in words before the set writes.
TEST_F(SavableSetTest, ADocumentStoredAsANumberIsKeptAsideBeforeTheSetWrites) {
  const struct {
    void (*store)();
    const char* kept;
  } cases[] = {{[] { Prefs::SetInt("Set", 120); }, "120"}, {[] { Prefs::SetFloat("Set", 2.5f); }, "2.5"}};
  for (const auto& c : cases) {
    Prefs::DeleteAll();
    c.store();
    SavableSet set("Set");
    EXPECT_TRUE(set.Savables().empty());
    set.Get<CurrencySavable>().SetValue(5);
    EXPECT_NE(Prefs::GetString("Set").find("\"Value\": 5"), std::string::npos);
    EXPECT_EQ(Prefs::GetString("Set.unreadable"), c.kept);
    const std::vector<std::string> repairs = save::TakeRepairs();
    ASSERT_EQ(repairs.size(), 1u) << "the repair is told";
    EXPECT_NE(repairs[0].find("Set"), std::string::npos);
  }
}

TEST_F(SavableSetTest, AnUnknownEntryIsGoneAfterTheNextWrite) {
  Prefs::SetString("Set", R"([{"$type": "LevelIndexSavable, Lanecode", "Value": 3},
                              {"$type": "RetiredSavable, Lanecode", "Value": 9},
                              {"$type": "CurrencySavable, Lanecode", "Value": 7}])");
  SavableSet set("Set");
  ASSERT_EQ(set.Savables().size(), 2u);
  set.Get<CurrencySavable>().SetValue(8);
  EXPECT_EQ(Prefs::GetString("Set").find("RetiredSavable"), std::string::npos);
  EXPECT_FALSE(Prefs::HasKey("Set.unreadable"));
}

TEST_F(SavableSetTest, DeleteAllReloadsEverySetEmpty) {
  SavableSet a("A");
  SavableSet b("B");
  a.Get<CurrencySavable>().SetValue(40);
  b.Get<AudioSettingSavable>().SetValue(false);
  CurrencySavable& kept = a.Get<CurrencySavable>();
  Prefs::DeleteAll();
  EXPECT_TRUE(a.Savables().empty());
  EXPECT_TRUE(b.Savables().empty());
  EXPECT_EQ(kept.Value(), 40) << "a savable kept across the reload stays alive, detached";
  EXPECT_EQ(a.Get<CurrencySavable>().Value(), 0);
  a.Get<LevelIndexSavable>().SetValue(1);
  const std::string doc = Prefs::GetString("A");
  EXPECT_NE(doc.find("CurrencySavable"), std::string::npos);
  EXPECT_NE(doc.find("LevelIndexSavable"), std::string::npos);
  EXPECT_EQ(Prefs::GetString("B"), "[]") << "B holds only what was fetched since the deletion";
}

TEST_F(SavableSetTest, AFailingFlushLeavesTheGameRunning) {
  SavableSet set("Set");
  store.failSaves = true;
  set.Get<CurrencySavable>().SetValue(10);
  EXPECT_FALSE(Prefs::LastSaveResult().Ok());
  EXPECT_EQ(set.Get<CurrencySavable>().Value(), 10);
  store.failSaves = false;
  set.Get<CurrencySavable>().SetValue(11);
  EXPECT_TRUE(Prefs::LastSaveResult().Ok());
}
