/*
 * Builds what the reward tests run on: a temporary resource bundle on disk, car templates owned by
 * the fixture and a reward panel wired by hand. The constructor goes from bundle to resource root,
 * collection, templates and panel, and the destructor restores the root and deletes the bundle. A
 * test then usually calls Begin once, OpenWithFullBar to bring up a reward and ClaimWithAd to take
 * it. These helpers advance the scene's time, so their durations count towards a test's own
 * timeline.
 */
#pragma once
// A reward panel offering, in order, a car earned through reward progress
// and a sum of currency, over a bundle whose collection holds two locked
// reward cars, a car bought with currency and a free car.
#include "button_probe.hpp"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cars/car.hpp"
#include "economy/car_collection.hpp"
#include "economy/rewards/collectible_reward_subpanel.hpp"
#include "economy/rewards/currency_reward_subpanel.hpp"
#include "economy/rewards/reward_panel.hpp"
#include "economy_fixture.hpp"
#include "engine/resources.hpp"
#include "save/collection_savable.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

class RewardsTest : public EconomyTest {
 protected:
  // The process id in the directory name keeps test processes that run at the same time out of
  // each other's bundle.
  RewardsTest() : bundle(std::filesystem::temp_directory_path() / ("lanecode-rewards-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(bundle);
    std::ofstream(bundle / "collection.json")
        << R"({"type": "CarCollection", "Templates": ["RedCar", "BlueCar", "GoldCar", "StarterCar"]})";
    // Keys for a rewarded-ad service, for the tests that make one.
    std::filesystem::create_directories(bundle / "KeyManagement");
    std::ofstream(bundle / "KeyManagement" / "KeyManager.json")
        << R"({"type": "KeyManager", "adSdkKey": {"key": "test"}, "rewardedAdUnit": {"androidKey": "unit"}})";
    previousRoot = engine::Resources::Root();
    // Has to come before Collection::Instance(), which is meant to find the collection.json
    // written above.
    engine::Resources::SetRoot(bundle.string());
    auto* collection = dynamic_cast<CarCollection*>(Collection::Instance());
    // A constructor cannot use the fatal ASSERT macros, so a missing collection is reported here
    // and the loop below checks the pointer again.
    EXPECT_NE(collection, nullptr);
    for (auto [name, type] :
         {std::pair{"RedCar", CollectibleType::RewardProgress}, std::pair{"BlueCar", CollectibleType::RewardProgress},
          std::pair{"GoldCar", CollectibleType::Currency}, std::pair{"StarterCar", CollectibleType::None}}) {
      auto templ = std::make_unique<engine::GameObject>(name);
      Car& car = templ->AddComponent<Car>();
      templ->AddComponent<Collectible>(
          type, std::make_shared<Picture>(std::string(name) + "Preview", engine::Sprite{"cars", name}));
      // The collection gets a raw pointer. It stays valid when the unique_ptr moves into the
      // vector, since the object itself does not move, and it ends with this fixture.
      if (collection) collection->Templates.push_back(&car);
      templates.push_back(std::move(templ));
    }
    BuildPanel();
  }
  ~RewardsTest() override {
    // The root goes back first, so that it never names a directory that has been deleted.
    engine::Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(bundle);
  }

  // Makes both subpanels children of the reward panel's content, beside the buttons and subtitles
  // they share. All references are set here, before a test calls Wake.
  void BuildPanel() {
    panel = &MakePanel<RewardPanel>("RewardPanel");
    engine::GameObject& content = panel->Content()->gameObject();
    claim = MakeButton(content, "Claim");
    decline = MakeButton(content, "Decline");
    lockedSubtitle = &content.AddChild("Locked").AddComponent<engine::Text>();
    unlockedSubtitle = &content.AddChild("Unlocked").AddComponent<engine::Text>();

    carReward = &MakePanel<CollectibleRewardSubpanel>("CarReward", &content);
    engine::GameObject& card = carReward->Content()->gameObject().AddChild("Preview");
    previewImage = &card.AddComponent<engine::Image>();
    preview = &card.AddComponent<PreviewImage>();
    carReward->SetPreviewImage(preview);

    currencyReward = &MakePanel<CurrencyRewardSubpanel>("CurrencyReward", &content);
    engine::GameObject& counterObject = currencyReward->Content()->gameObject().AddChild("Amount");
    counterObject.AddChild("Label").AddComponent<engine::Text>();
    rewardCounter = &counterObject.AddComponent<Counter>();
    currencyAnimation = &counterObject.AddComponent<CountingAnimation>();
    currencyReward->SetCurrencyCounter(rewardCounter);
    currencyReward->SetCurrencyAnimation(currencyAnimation);

    panel->SetClaimRewardButton(claim.group, claim.button);
    panel->SetDeclineRewardButton(decline.group, decline.button);
    panel->SetSubtitles(lockedSubtitle, unlockedSubtitle);
    // The order is the order of preference: the currency gets its turn only when no car is left to
    // offer.
    panel->SetSubpanels({carReward, currencyReward});
  }

  // The scene's first frame: the panels have hidden themselves.
  void Begin() {
    Wake();
    Frame();
    // Drops whatever the start-up published, so a test counts only its own events.
    events.Take();
  }
  // A summary that ended with a full bar, up to the usable claim button.
  void OpenWithFullBar() {
    // The bar is filled before the request goes out, because opening the panel sets it back to 0.
    SetRewardProgress(100);
    RewardPanelRequested().Invoke();
    // The claim button becomes usable between 0.32 and 0.37 s; the decline button is still far
    // from its turn.
    Run(0.4f);
  }
  // Claims the reward on offer with a watched ad and waits until the panel closed.
  void ClaimWithAd() {
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(Tap(claim.button));
    FinishAd(AdResult::Watched, "Reward");
    // One watched view reports twice, its reward and then its close; the second answer must change
    // nothing.
    FinishAd(AdResult::Skipped, "Reward");
    Run(2.5f);
  }
  // Asks the saved state rather than the Collectible, so it proves that the unlock was recorded in
  // the save.
  static bool Unlocked(const char* id) { return GameState::Default().Get<CollectionSavable>().IsUnlocked(id); }

  std::filesystem::path bundle;
  std::string previousRoot;
  // Owns the cars that the collection points to.
  std::vector<std::unique_ptr<engine::GameObject>> templates;
  RewardPanel* panel = nullptr;
  GroupedButton claim, decline;
  engine::Text* lockedSubtitle = nullptr;
  engine::Text* unlockedSubtitle = nullptr;
  CollectibleRewardSubpanel* carReward = nullptr;
  PreviewImage* preview = nullptr;
  engine::Image* previewImage = nullptr;  // what the card draws
  CurrencyRewardSubpanel* currencyReward = nullptr;
  Counter* rewardCounter = nullptr;
  CountingAnimation* currencyAnimation = nullptr;
};
