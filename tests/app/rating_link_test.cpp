// The rating prompt of the game GameApp builds, over the shipped links and
// keys, opening its address through the desktop's opener and its policy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "app/headless_host_wrapper.hpp"
#include "core/events/all.hpp"
#include "platform/desktop/spawn_url.hpp"
#include "platform/host.hpp"
#include "save/prefs.hpp"
#include "ui/screens/rate_panel.hpp"

namespace fs = std::filesystem;

namespace {

// A headless host whose addresses go to the desktop opener; its launcher
// records what passed the policy instead of starting a program.
class OpeningHost final : public HeadlessHostWrapper {
 public:
  bool OpenUrl(const std::string& url) override { return opener_.Open(url); }

  std::vector<std::string> launched;

 private:
  platform::UrlOpener opener_{[this](const std::string& address) -> pid_t {
    launched.push_back(address);
    return 0;
  }};
};

// Three levels played, the policy accepted, never rated.
constexpr const char* kSavedGame = R"({
  "format": 1,
  "entries": {
    "DefaultGameState": {"type": "string", "value": "[{\"$type\": \"PolicyAcceptedSavable, Lanecode\", \"Value\": true}, {\"$type\": \"LevelIndexSavable, Lanecode\", \"Value\": 3}]"}
  }
})";

}  // namespace

TEST(RatingInTheGame, FiveStarsOpenTheStorePageAndOnlyThenCountAsRated) {
  std::random_device seed;
  const fs::path dir = fs::temp_directory_path() / ("lanecode-rating-" + std::to_string(seed()));
  fs::create_directories(dir / "data");
  std::ofstream(dir / "data" / "prefs.json") << kSavedGame;
  app::Options options;
  options.headless = true;
  options.seed = 2;
  options.dataDir = (dir / "data").string();
  OpeningHost host;
  {
    app::GameApp game(options, host);
    game.Init();
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(game.Frame(1.0 / 60));
    RatePanel* rate = game.GameScene().FindComponent<RatePanel>(true);
    ASSERT_NE(rate, nullptr);
    // Level 4 completed and its end screens done: the prompt's moment.
    LevelFinished(3, LevelResult::Completed, 120).Invoke();
    LevelSummaryFinished().Invoke();
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(game.Frame(1.0 / 60));
    ASSERT_TRUE(rate->IsShown());
    EXPECT_EQ(Prefs::GetInt(RatePanel::RatedKey, 0), 0);
    rate->SetRating(5);
    rate->SubmitClicked();
    EXPECT_EQ(host.launched, std::vector<std::string>{"https://play.google.com/store/apps/details?id=app.lanecode.game"});
    EXPECT_EQ(Prefs::GetInt(RatePanel::RatedKey, 0), 1);
    game.Shutdown();
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
