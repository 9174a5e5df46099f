#include "content/level_loop/level_loop_builder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/kv_store.hpp"
#include "engine/resources.hpp"
#include "engine/scene.hpp"
#include "save/prefs.hpp"
#include "ui/layout/ui_data_report.hpp"

// The end-of-level screens read every element from the shipped layouts: a
// report would mean a screen drawn with a fallback.
TEST(LevelLoopBuilder, TheShippedLayoutsLeaveNothingToFallBackOn) {
  const std::string previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot((std::filesystem::path(__FILE__).parent_path() / "../../../assets").string());
  engine::MemoryStore store;  // the wallets read the saved currency
  Prefs::SetBackend(&store);
  {
    engine::Scene scene;
    const LevelLoopObjects objects = BuildLevelLoop(scene);
    EXPECT_NE(objects.summary, nullptr);
    EXPECT_EQ(objects.claimRewardButton->gameObject().Name(), "ClaimRewardButton");
    scene.Clear();
    ReleaseLevelLoopTemplates();
  }
  for (const std::string& problem : UiDataReport::Problems()) ADD_FAILURE() << problem;
  static engine::MemoryStore parked;
  Prefs::SetBackend(&parked);
  engine::Resources::SetRoot(previousRoot);
}
