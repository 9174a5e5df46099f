#include "save/prefs.hpp"

#include "save_fixture.hpp"

using PrefsTest = SaveTest;

TEST_F(PrefsTest, BooleansAreTheIntegersOneAndZero) {
  struct Case {
    const char* name;
    void (*store)(const std::string& key);
    bool defaultValue;
    bool expected;
  } cases[] = {
      {"true reads as 1", [](const std::string& k) { Prefs::SetBool(k, true); }, false, true},
      {"false reads as 0", [](const std::string& k) { Prefs::SetBool(k, false); }, true, false},
      {"2 is not true", [](const std::string& k) { Prefs::SetInt(k, 2); }, true, false},
      {"absent gives the default", [](const std::string&) {}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::DeleteAll();
    c.store("k");
    EXPECT_EQ(Prefs::GetBool("k", c.defaultValue), c.expected);
  }
  Prefs::SetBool("flag", true);
  EXPECT_EQ(Prefs::GetInt("flag", 0), 1);
}

TEST_F(PrefsTest, OnlyDeletionsPublishAndSettersDoNotFlush) {
  int published = 0;
  auto sub = PrefsChanged::Subscribe([&](const PrefsChanged&) { ++published; });
  Prefs::SetInt("a", 1);
  Prefs::SetFloat("b", 0.5f);
  Prefs::SetString("c", "x");
  EXPECT_EQ(published, 0);
  EXPECT_EQ(store.saves, 0);
  Prefs::Delete("a");
  EXPECT_EQ(published, 1);
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_FLOAT_EQ(Prefs::GetFloat("b", 0), 0.5f);
  Prefs::DeleteAll();
  EXPECT_EQ(published, 2);
  EXPECT_EQ(Prefs::GetString("c", "gone"), "gone");
}

TEST_F(PrefsTest, SaveReportsAFailedFlush) {
  store.failSaves = true;
  engine::SaveResult result = Prefs::Save();
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.Error(), "disk full");
  EXPECT_EQ(Prefs::LastSaveResult().Error(), "disk full");
  store.failSaves = false;
  EXPECT_TRUE(Prefs::Save().Ok());
}
