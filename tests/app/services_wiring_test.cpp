// The start-up services in the game GameApp builds: analytics reaching its
// file when the window is hidden, daily activity, attribution and social on
// their local backends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/game_app.hpp"
#include "platform/host.hpp"
#include "services/activity/daily_activity_manager.hpp"
#include "services/analytics/analytics_reporter.hpp"
#include "services/attribution/attribution_manager.hpp"
#include "services/attribution/local_attribution.hpp"
#include "services/social/social_manager.hpp"

namespace fs = std::filesystem;

namespace {

// The accepted policy matters here: the test expects the analytics reporter to be initialized from
// the start, without anyone accepting it during the run.
constexpr const char* kPolicyAccepted = R"({"format": 1, "entries": {"DefaultGameState": {"type": "string",
  "value": "[{\"$type\": \"PolicyAcceptedSavable, Lanecode\", \"Value\": true}, {\"$type\": \"LevelIndexSavable, Lanecode\", \"Value\": 2}]"}}})";

// A file that does not exist reads as an empty text, so comparing with "" holds whether the file
// is absent or has nothing in it.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ServicesWiring, TheGameStartsEveryServiceAndFlushesAnalyticsWhenHidden) {
  std::random_device seed;
  const fs::path dir = fs::temp_directory_path() / ("lanecode-services-" + std::to_string(seed()));
  fs::create_directories(dir / "data");
  // The temporary stream closes at the end of this statement, so the store is complete on disk
  // before the game is built.
  std::ofstream(dir / "data" / "prefs.json") << kPolicyAccepted;
  app::Options options;
  options.headless = true;
  options.seed = 4;
  options.dataDir = (dir / "data").string();
  options.analyticsLog = (dir / "analytics.jsonl").string();
  platform::HostOptions hostOptions;
  hostOptions.headless = true;
  // Declared outside the inner block, so the host outlives the game that is given a reference to
  // it.
  std::unique_ptr<platform::Host> host = platform::CreateHost(hostOptions);
  {
    app::GameApp game(options, *host);
    game.Init();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(game.Frame(1.0 / 60));
    engine::Scene& scene = game.GameScene();

    auto* reporter = scene.FindComponent<AnalyticsReporter>();
    ASSERT_NE(reporter, nullptr);
    EXPECT_TRUE(reporter->IsInitialized()) << "the policy was accepted in an earlier run";
    auto* daily = scene.FindComponent<DailyActivityManager>();
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->HasDetected());
    // Read before the window is hidden, so that the event found afterwards must have been written
    // by the hiding and not by an earlier flush.
    EXPECT_EQ(Read(dir / "analytics.jsonl"), "") << "a batch is not full yet";
    game.OnVisibilityChanged(true);
    EXPECT_NE(Read(dir / "analytics.jsonl").find("\"event\":\"DailyActivityDetected\""), std::string::npos);

    auto* attribution = scene.FindComponent<AttributionManager>();
    ASSERT_NE(attribution, nullptr);
    // The cast gives null for any other backend, so it also checks which one was started.
    auto* local = dynamic_cast<LocalAttribution*>(attribution->Sdk());
    ASSERT_NE(local, nullptr) << "the shipped keys start the local attribution backend";
    EXPECT_TRUE(local->IsStarted());
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(local->LogLines().empty());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix of
    // the latest line.
    EXPECT_EQ(local->LogLines().back().rfind("onConversionDataSuccess", 0), 0u);
    auto* social = scene.FindComponent<SocialManager>();
    ASSERT_NE(social, nullptr);
    ASSERT_NE(social->Sdk(), nullptr);
    EXPECT_TRUE(social->Sdk()->IsInitialized());
    game.Shutdown();
  }
  std::error_code ec;
  // The game is already destroyed when its folder goes, and the error_code form reports a failed
  // removal without throwing.
  fs::remove_all(dir, ec);
}

}  // namespace
