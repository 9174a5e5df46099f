/*
 * Loads the staged game content from a scratch copy on disk, whole or with files broken or
 * missing, and checks both the report text and what is still usable. A test edits its copy first
 * and then calls the fixture's Load, which drops loaded resources, points the root at the copy and
 * returns the problems as text, empty for none. Prefs and Resources are process-wide, so teardown
 * re-points the one and unloads the other.
 */
#include "content/game_content.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "economy/car_collection.hpp"
#include "engine/kv_store.hpp"
#include "engine/resources.hpp"
#include "level/level_spawner.hpp"
#include "engine/scene.hpp"
#include "save/prefs.hpp"

namespace {

namespace fs = std::filesystem;

// A scratch bundle: the staged game content, with files replaced or added.
class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::SetBackend(&store);
    // The directory carries the running test's name, so tests of this fixture do not share files.
    // Whatever a run that ended early left there is removed before the copy.
    dir = fs::temp_directory_path() / ("road_content_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(LANECODE_ASSETS, dir, fs::copy_options::recursive);
  }
  void TearDown() override {
    engine::Resources::Unload();
    fs::remove_all(dir);
    // Prefs keeps a pointer to its backend, and the fixture's store dies with the test. The static
    // store lives on, so the pointer stays valid afterwards.
    static engine::MemoryStore parked;
    Prefs::SetBackend(&parked);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // reads it.
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
  std::string Load(content::GameContent& content) {
    engine::Resources::Unload();
    engine::Resources::SetRoot(dir.string());
    return content.Load();
  }
  engine::MemoryStore store;
  fs::path dir;
};

TEST_F(ContentTest, TheShippedContentLoadsWithoutProblems) {
  content::GameContent content;
  EXPECT_EQ(Load(content), "");
  EXPECT_GE(content.CarTemplates().size(), 8u);
  EXPECT_GE(content.LayoutTemplates().size(), 3u);
  auto* collection = dynamic_cast<CarCollection*>(Collection::Instance());
  ASSERT_NE(collection, nullptr);
  int free = 0, reward = 0, bought = 0;
  for (Collectible* c : collection->Collectibles()) {
    // isupper is undefined for a negative char, hence the cast.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c->UniqueId()[0]))) << c->UniqueId();
    free += c->Type() == CollectibleType::None;
    reward += c->Type() == CollectibleType::RewardProgress;
    bought += c->Type() == CollectibleType::Currency;
  }
  EXPECT_GE(free, 1);
  EXPECT_GE(reward, 2);
  EXPECT_GE(bought, 3);
}

TEST_F(ContentTest, BrokenFilesAreReportedAndLeftOutAndTheGameStillHasARoad) {
  // Three kinds of damage: valid JSON with an empty body, text that is not JSON, and a number
  // where a curve belongs.
  Write("cars/Sedan.json", "{\"type\": \"CarTemplate\", \"Name\": \"sedan\", \"Body\": {}}");
  Write("layouts/FourLanes.json", "{ not json");
  Write("levels/LevelSettings.json", "{\"type\": \"LevelSettings\", \"RequiredProgressCurve\": 3}");
  content::GameContent content;
  const std::string problems = Load(content);
  EXPECT_NE(problems.find("Sedan"), std::string::npos) << problems;             // named in the collection, not built
  EXPECT_NE(problems.find("built-in curves"), std::string::npos) << problems;  // settings fell back
  EXPECT_FALSE(content.LayoutTemplates().empty());
  engine::Scene scene;
  auto& spawner = scene.CreateObject("LevelSpawner").AddComponent<LevelSpawner>();
  content.Configure(spawner);
  EXPECT_GT(spawner.RequiredProgressFor(5), 0);
}

TEST_F(ContentTest, AMissingCollectionIsReportedAndEveryCarIsUsedInNameOrder) {
  fs::remove(dir / "collection.json");
  content::GameContent content;
  EXPECT_NE(Load(content).find("every car template is used, in name order"), std::string::npos);
  ASSERT_GE(content.CarTemplates().size(), 8u);
  EXPECT_EQ(content.CarTemplates().front()->Name(), "Bus");
  EXPECT_EQ(Collection::Find(), Collection::Instance()) << "the stand-in is the collection every reader sees";
  EXPECT_TRUE(content.Fatal().empty());
  const int searches = engine::Resources::SearchCount();
  for (int i = 0; i < 100; ++i) Collection::Find();
  EXPECT_EQ(engine::Resources::SearchCount(), searches) << "no search of the bundle per read";
}

}  // namespace
