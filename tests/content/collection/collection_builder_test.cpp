/*
 * Builds the collection screen from the shipped assets over an in-memory store, fails on each
 * problem reported while reading them, and checks that the tunables' parser falls back field by
 * field.
 */
#include "content/collection/collection_builder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "content/collection/collection_settings.hpp"
#include "economy/collection/collection_element.hpp"
#include "core/events/service_events.hpp"
#include "engine/kv_store.hpp"
#include "engine/resources.hpp"
#include "engine/scene.hpp"
#include "save/prefs.hpp"
#include "ui/layout/ui_data_report.hpp"

// The collection screen and the toast read every element from the shipped
// layout, and the shipped tunables read whole: a report would mean a screen
// drawn with a fallback.
TEST(CollectionBuilder, TheShippedLayoutAndTunablesLeaveNothingToFallBackOn) {
  const std::string previousRoot = engine::Resources::Root();
  // Three directories up from this source file, so moving the test means changing the path.
  engine::Resources::SetRoot((std::filesystem::path(__FILE__).parent_path() / "../../../assets").string());
  CollectionSettings tuning;
  EXPECT_EQ(tuning.Load(), "");
  engine::MemoryStore store;  // the wallet and the collection the screen reads
  Prefs::SetBackend(&store);
  // Sent after the swap, so that listeners turn to the new store.
  PrefsChanged().Invoke();
  {
    engine::Scene scene;
    const CollectionObjects objects = BuildCollection(scene);
    ASSERT_NE(objects.panel, nullptr);
    EXPECT_EQ(objects.tabs.size(), 3u);
    EXPECT_EQ(objects.slots.size(), 18u) << "six slots in each of the three sections";
    EXPECT_EQ(objects.slots[4]->gameObject().Name(), "Slot4");
    EXPECT_EQ(objects.unlockButton->gameObject().Name(), "UnlockButton");
    scene.Clear();
  }
  for (const std::string& problem : UiDataReport::Problems()) ADD_FAILURE() << problem;
  engine::Resources::SetRoot(previousRoot);
  // Static because the backend is held by pointer and store ends with this test.
  static engine::MemoryStore parked;
  Prefs::SetBackend(&parked);
}

TEST(CollectionSettings, ABadFieldKeepsItsDefaultAndIsReported) {
  CollectionSettings tuning;
  const std::string problems =
      tuning.Parse(R"({"currencyCost": -5, "currencyGain": 250, "preview": {"angles": [1, 2], "framing": 0.5}})");
  // Each bad value is dropped alone: -5 leaves the default 500 and a list of two numbers leaves
  // the default angles, while framing, in the same object as angles, is still read.
  EXPECT_EQ(tuning.currencyCost, 500);
  EXPECT_EQ(tuning.currencyGain, 250);
  EXPECT_FLOAT_EQ(tuning.framing, 0.5f);
  EXPECT_EQ(tuning.angles.y, CollectionSettings{}.angles.y);
  EXPECT_NE(problems.find("currencyCost"), std::string::npos);
  EXPECT_NE(problems.find("angles"), std::string::npos);
  EXPECT_NE(CollectionSettings{}.Parse("not json").find("not a JSON object"), std::string::npos);
}
