// The hub and the global parameters: which events are reported, with which
// parameters, and the registered values read at report time.
#include "services/analytics/game_analytics_manager.hpp"

#include <functional>

#include "analytics_fixture.hpp"
#include "cars/car.hpp"
#include "core/events/all.hpp"
#include "economy/collectible.hpp"
#include "level/collection_bundle.hpp"
#include "services/analytics/template_analytics_parameters.hpp"

namespace {

using Params = std::map<std::string, std::string>;

// Sets up a collection of ten car templates, a currency of 300 and level 7, the values the global
// parameters are expected to show. A test calls BuildHub once its preparations are done.
class AnalyticsHubTest : public AnalyticsTest {
 protected:
  // Eight cars to unlock and two free ones, the first two unlockable owned.
  AnalyticsHubTest() {
    for (int i = 0; i < 10; ++i) {
      // Indexes 0 and 1 are free, 2 to 5 are unlocked by progress and 6 to 9 by currency, which
      // gives eight unlockable cars.
      const CollectibleType type = i < 2   ? CollectibleType::None
                                   : i < 6 ? CollectibleType::RewardProgress
                                           : CollectibleType::Currency;
      auto root = std::make_unique<engine::GameObject>("Car" + std::to_string(i));
      cars.push_back(&root->AddComponent<Car>());
      root->AddComponent<Collectible>(type, nullptr);
      templates.push_back(std::move(root));
    }
    bundle = std::make_unique<CollectionBundle>(cars);
    // Two of the eight are owned from the start, so the unlock progress begins at 0.25.
    Unlockable(0).Unlock();
    Unlockable(1).Unlock();
    GameState::Default().Get<CurrencySavable>().SetValue(300);
    GameState::Default().Get<LevelIndexSavable>().SetValue(7);
  }
  // Skips the two free cars, so index 5 is the template named "Car7".
  Collectible& Unlockable(int i) { return *templates[static_cast<size_t>(i) + 2]->GetComponent<Collectible>(); }
  void BuildHub() {
    engine::GameObject& hub = scene.CreateObject("Analytics");
    // Parameters are registered through an event, so the hub has to be in place when the component
    // below announces its own during the first frame.
    hub.AddComponent<GameAnalyticsManager>();
    parameters = &hub.AddComponent<TemplateAnalyticsParameters>();
    Frames(1);  // the parameters register before the first frame
    TakeReports();
  }
  // Makes a car in the scene, separate from the templates. Its name carries "(Clone)" suffixes
  // like an instantiated template, and reports must strip them.
  engine::Handle<Car> SceneCar(const std::string& name) {
    return engine::Handle<Car>(&scene.CreateObject(name).AddComponent<Car>());
  }

  std::vector<std::unique_ptr<engine::GameObject>> templates;
  std::vector<Car*> cars;
  // Declared after the cars and templates it was built from, so it is destroyed before them.
  std::unique_ptr<CollectionBundle> bundle;
  TemplateAnalyticsParameters* parameters = nullptr;
};

TEST_F(AnalyticsHubTest, MarkedEventsCarryTheirMarkedMembersAndTheGlobalParameters) {
  BuildHub();
  struct Case {
    const char* what;
    std::function<void()> publish;
    std::string id;  // empty: no report
    Params own;
  };
  // Every case lists only the event's own parameters, and the loop adds the global ones. The cases
  // with an empty id are events that must pass through the hub without a report.
  const std::vector<Case> cases = {
      {"level started", [] { LevelStarted(4, 12, 0.5f).Invoke(); }, "LevelStarted", {{"LevelIndex", "4"}}},
      {"level finished",
       [] { LevelFinished(4, LevelResult::Completed, 1250).Invoke(); },
       "LevelFinished",
       {{"LevelIndex", "4"}, {"LevelResult", "Completed"}, {"TotalScore", "1250"}}},
      {"lane change",
       [this] { CarSteerCompleted(SceneCar("Car2(Clone)"), {}, SteerType::CloseCall).Invoke(); },
       "CarSteerCompleted",
       {{"SteerType", "CloseCall"}}},
      {"stopped car", [this] { CarStopped(SceneCar("Car3(Clone)")).Invoke(); }, "CarStopped", {}},
      {"timed-out car",
       [this] {
         // Only the car's name reaches the report, without its "(Clone)"; the position is left
         // out.
         CarTimedOut(SceneCar("Car4(Clone)"), {1, 0, 9}).Invoke();
       },
       "CarTimedOut",
       {{"CollectibleId", "Car4"}}},
      {"crashed car",
       [this] { CarCrashed(SceneCar("Car5(Clone)(Clone)"), {}).Invoke(); },
       "CarCrashed",
       {{"CollectibleId", "Car5"}}},
      {"combo, negative",
       [] { ComboMultiplierChanged(-2).Invoke(); },
       "ComboMultiplierChanged",
       {{"ComboMultiplier", "-2"}}},
      {"revive used", [] { ReviveUsed().Invoke(); }, "ReviveUsed", {}},
      {"revive declined", [] { ReviveDeclined().Invoke(); }, "ReviveDeclined", {}},
      {"unlock",
       [this] { CollectibleUnlocked(engine::Handle<Collectible>(&Unlockable(5))).Invoke(); },
       "CollectibleUnlocked",
       {{"CollectibleId", "Car7"}, {"CollectibleType", "Currency"}}},
      {"collection", [] { CollectionPanelRequested().Invoke(); }, "CollectionPanelRequested", {}},
      {"rating", [] { RatingSubmitted(0).Invoke(); }, "RatingSubmitted", {{"Rating", "0"}}},
      {"ad requested",
       [] { AdRequested(AdType::Rewarded, "Revive").Invoke(); },
       "AdRequested",
       {{"AdType", "Rewarded"}, {"SourceId", "Revive"}}},
      {"ad finished",
       [] { AdFinished(AdType::Rewarded, AdResult::Watched, "MultiplyCurrency").Invoke(); },
       "AdFinished",
       {{"AdType", "Rewarded"}, {"AdResult", "Watched"}, {"SourceId", "MultiplyCurrency"}}},
      {"ad lure", [] { AdLureShown("Reward").Invoke(); }, "AdLureShown", {{"SourceId", "Reward"}}},
      {"daily activity",
       [] { DailyActivityDetected(true, 0).Invoke(); },
       "DailyActivityDetected",
       {{"IsFirstDailySession", "true"}, {"ConsecutiveDaysCount", "0"}}},
      {"level requested", [] { LevelStartRequested(3).Invoke(); }, "", {}},
      {"pass", [this] { CarPassed(SceneCar("Car2(Clone)"), true).Invoke(); }, "", {}},
      {"score", [] { ScoreAdded(50, 50, {}).Invoke(); }, "", {}},
      {"pause", [] { PauseToggled(true).Invoke(); }, "", {}},
      {"policy", [] { PolicyAccepted().Invoke(); }, "", {}},
      {"a report itself", [] { AnalyticsEventInvoked("ByHand", {}).Invoke(); }, "", {}},
  };
  for (const Case& c : cases) {
    c.publish();
    std::vector<Report> got = TakeReports();
    // The event published by hand reaches the fixture's subscription directly. With it removed,
    // anything left would be a report the hub made about a report.
    std::erase_if(got, [](const Report& r) { return r.id == "ByHand"; });
    if (c.id.empty()) {
      EXPECT_TRUE(got.empty()) << c.what << " is not reported";
      continue;
    }
    ASSERT_EQ(got.size(), 1u) << c.what;
    EXPECT_EQ(got[0].id, c.id) << c.what;
    Params expected = c.own;
    // emplace does not replace an existing name, so for "level started" the LevelIndex stays 4 and
    // the global 7 is ignored.
    expected.emplace("Currency", "300");
    expected.emplace("LevelIndex", "7");  // the event's own LevelIndex wins
    // Two of eight cars are owned. The unlock case only announces its event and unlocks nothing,
    // so the value holds for every case.
    expected.emplace("UnlockProgress", "0.25");
    EXPECT_EQ(got[0].parameters, expected) << c.what;
  }
}

TEST_F(AnalyticsHubTest, RegisteredValuesAreReadWhenAnEventIsReportedAndTheFirstOfANameCounts) {
  BuildHub();
  // The built-in Currency was registered in BuildHub, so this later one must never show up in a
  // report.
  AnalyticsParameterRegistered("Currency", [] { return std::string("registered later"); }).Invoke();
  AnalyticsParameterRegistered("Season", [] { return std::string("winter"); }).Invoke();
  // The first two cars are owned already; unlocking them again must not count twice, and the
  // progress ends at 1.00.
  for (int i = 0; i < 8; ++i) Unlockable(i).Unlock();
  GameState::Default().Get<CurrencySavable>().SetValue(45);
  // Drops whatever the unlocking reported, so the stopped car is the only report compared.
  TakeReports();

  CarStopped(SceneCar("Car3(Clone)")).Invoke();
  const std::vector<Report> got = TakeReports();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].parameters,
            (Params{{"Currency", "45"}, {"LevelIndex", "7"}, {"UnlockProgress", "1.00"}, {"Season", "winter"}}));
  // Three built-in parameters and the two registered above make five, because the second Currency
  // is listed although its value is not used.
  EXPECT_EQ(scene.FindComponent<GameAnalyticsManager>()->RegisteredParameters().size(), 5u)
      << "a name registered twice is listed twice";
}

TEST_F(AnalyticsHubTest, WithoutACollectionThereIsNoUnlockProgress) {
  bundle.reset();
  // Removing the bundle is not enough if one can be loaded from the assets, so the root also
  // points at a folder that does not exist. Both have to happen before the hub is built.
  engine::Resources::SetRoot((std::filesystem::temp_directory_path() / "lanecode-no-such-bundle").string());
  BuildHub();
  EXPECT_FALSE(parameters->HasCollection());
  // Only Currency and LevelIndex remain: the progress is not registered at all, so reports lack it
  // and do not carry "NaN".
  EXPECT_EQ(scene.FindComponent<GameAnalyticsManager>()->RegisteredParameters().size(), 2u);
  ReviveUsed().Invoke();
  const std::vector<Report> got = TakeReports();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].parameters, (Params{{"Currency", "300"}, {"LevelIndex", "7"}}));
}

TEST(UnlockProgress, TwoDecimalsWithAPointRoundedHalfUp) {
  struct Case {
    size_t unlocked, unlockable;
    const char* text;
  };
  // 1 of 8 is exactly 0.125 and tells the rounding rules apart: half up gives 0.13, rounding to
  // even 0.12. With nothing to unlock the ratio is 0 by 0, which has its own text "NaN".
  for (const Case& c : std::vector<Case>{{0, 0, "NaN"},
                                         {0, 5, "0.00"},
                                         {2, 8, "0.25"},
                                         {1, 8, "0.13"},
                                         {1, 3, "0.33"},
                                         {2, 3, "0.67"},
                                         {8, 8, "1.00"}}) {
    EXPECT_EQ(TemplateAnalyticsParameters::FormatUnlockProgress(c.unlocked, c.unlockable), c.text)
        << c.unlocked << " of " << c.unlockable;
  }
}

}  // namespace
