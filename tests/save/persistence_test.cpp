#include "save/persistence.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/store/create_store.hpp"
#include "platform/store/file_store.hpp"
#include "save/game_settings.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/prefs.hpp"
#include "save/settings_savables.hpp"

namespace fs = std::filesystem;

TEST(Persistence, TheProgramSavesBothDocumentsToTheDataFolderAndLoadsThemAgain) {
  char pattern[] = "/tmp/lanecode-persistence-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = fs::path(pattern) / "nested" / "data";
  save::InitPersistence(platform::CreateStore(dir.string()));
  GameState::Default().Get<CurrencySavable>().SetValue(42);
  GameSettings::Default().Get<MusicSettingSavable>().SetValue(false);
  ASSERT_TRUE(save::FlushPersistence().Ok());

  platform::FileStore reopened(dir.string());
  EXPECT_NE(reopened.GetString(GameState::kKey, "").find("\"Value\": 42"), std::string::npos);
  EXPECT_NE(reopened.GetString(GameSettings::kKey, "").find("MusicSettingSavable"), std::string::npos);

  // A second start over the same folder (the sets reload from the new store).
  save::InitPersistence(platform::CreateStore(dir.string()));
  EXPECT_EQ(GameState::Default().Get<CurrencySavable>().Value(), 42);
  EXPECT_FALSE(GameSettings::Default().Get<MusicSettingSavable>().Value());

  static engine::MemoryStore parked;
  Prefs::SetBackend(&parked);
  fs::remove_all(pattern);
}
