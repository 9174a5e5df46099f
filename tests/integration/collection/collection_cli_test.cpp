// The built-in player with coins to spend, headless through the command
// line: it opens the collection, buys random cars while it can pay, each for
// one price, and the report counts them; each bought car comes on the road
// after it is bought, and never before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "integration/support/event_log_reader.hpp"
#include "integration/support/run_program.hpp"

namespace fs = std::filesystem;

namespace {
constexpr int kPrice = 500;  // assets/ui/collection/collection.json

class CollectionCli : public ::testing::Test {
 protected:
  CollectionCli() {
    std::random_device seed;
    dir = fs::temp_directory_path() / ("lanecode-collection-cli-" + std::to_string(seed()));
    fs::create_directories(dir / "data");
  }
  ~CollectionCli() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // A store at this level with this many coins and the policy accepted.
  void Save(int levelIndex, int coins) {
    const nlohmann::json state = nlohmann::json::array(
        {{{"$type", "LevelIndexSavable, Lanecode"}, {"Value", levelIndex}},
         {{"$type", "CurrencySavable, Lanecode"}, {"Value", coins}},
         {{"$type", "PolicyAcceptedSavable, Lanecode"}, {"Value", true}}});
    std::ofstream(dir / "data" / "prefs.json")
        << nlohmann::json{{"format", 1}, {"entries", {{"DefaultGameState", {{"type", "string"}, {"value", state.dump()}}}}}}
               .dump();
  }
  nlohmann::json Run(int levels) {
    const std::vector<std::string> args = {"--headless", "--autoplay", "--seed", "21", "--levels", std::to_string(levels),
                                           "--seconds", "3000", "--data-dir", (dir / "data").string(), "--report",
                                           (dir / "report.json").string(), "--event-log", (dir / "events.jsonl").string()};
    EXPECT_EQ(RunProgram(args), 0);
    std::ifstream in(dir / "report.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
  }
  fs::path dir;
};
}  // namespace

TEST_F(CollectionCli, TheBuiltInPlayerBuysCarsWithItsCoinsAndTheyComeOnTheRoad) {
  Save(3, 1700);
  const nlohmann::json report = Run(8);
  ASSERT_TRUE(report.is_object());
  const nlohmann::json& loop = report["loop"];
  const std::vector<Entry> log = ReadLog(dir / "events.jsonl");

  std::vector<std::string> bought;
  for (const Entry& e : log)
    if (e.event == "CollectibleUnlocked" && e.fields.value("CollectibleType", "") == "Currency")
      bought.push_back(e.fields.value("CollectibleId", ""));
  ASSERT_GE(bought.size(), 3u) << "1700 coins buy three cars at once";
  EXPECT_EQ(loop["carsBoughtIds"].get<std::vector<std::string>>(), bought);
  EXPECT_EQ(loop["carsBought"].get<size_t>(), bought.size());
  EXPECT_EQ(loop["currencySpent"].get<int>(), kPrice * static_cast<int>(bought.size())) << "one price per car";
  EXPECT_EQ(loop["currency"].get<int>(), 1700 + loop["currencyEarned"].get<int>() - loop["currencySpent"].get<int>());

  // Each bought car is new to the road until it is bought, then comes on it.
  std::map<std::string, bool> unlocked, seen;
  for (const Entry& e : log) {
    if (e.event == "CollectibleUnlocked") unlocked[e.fields.value("CollectibleId", "")] = true;
    if (e.event != "CarSpawned") continue;
    std::string car = e.fields.value("Car", "");
    car = car.substr(0, car.find("(Clone)"));
    seen[car] = true;
    for (const std::string& id : bought) {
      if (car == id) {
        EXPECT_TRUE(unlocked[id]) << id << " drove before it was bought";
      }
    }
  }
  for (const std::string& id : bought) EXPECT_TRUE(seen[id]) << id << " never came on the road";
}
