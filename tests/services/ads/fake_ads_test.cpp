/*
 * Exercises the fake ad mode, in which a panel with one button per result answers a request in
 * place of the network. Requests travel as events; a clicked button publishes AdFinished with the
 * source id of the latest request, and the toast reacts to that event as well. The tests build the
 * panel, buttons and toast by hand and switch the mode through a setting kept in the fixture's
 * in-memory store. A last test covers the switch that shows and writes this setting.
 */
#include <gtest/gtest.h>

#include "ads_fixture.hpp"
#include "services/ads/ads_messages.hpp"
#include "services/ads/fake_ad_button.hpp"
#include "services/ads/fake_ad_panel.hpp"
#include "services/ads/fake_ads_toggle.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/toggle.hpp"
#include "services/adsdk/sandbox_test_support.hpp"

namespace {

class FakeAdsTest : public AdsTest {
 protected:
  // Each test calls this itself, because the order against CreateService differs: one test clicks
  // a button before any service exists, and the switch test needs no screen.
  void BuildFakeAdScreen() {
    engine::GameObject& root = scene.CreateObject("FakeAdPanel");
    panel = &root.AddComponent<FakeAdPanel>();
    content = &scene.CreateObject("Content", &root);
    rewardedView = &scene.CreateObject("RewardedAd", content);
    // Starts inactive so that a test can see the panel turn it on for a rewarded request.
    rewardedView->SetActive(false);
    panel->SetContent(&content->AddComponent<engine::CanvasGroup>());
    panel->SetRewardedAd(rewardedView);
    watched = &scene.CreateObject("Watched", content).AddComponent<FakeAdButton>(AdType::Rewarded, AdResult::Watched);
    skipped = &scene.CreateObject("Skipped", content).AddComponent<FakeAdButton>(AdType::Rewarded, AdResult::Skipped);
    noConnection = &scene.CreateObject("NoConnection", content)
                        .AddComponent<FakeAdButton>(AdType::Rewarded, AdResult::NoConnection);
    engine::GameObject& toast = scene.CreateObject("AdsMessages");
    messages = &toast.AddComponent<AdsMessages>();
    // The toast gets content but no message labels here, so these tests read its count and current
    // message instead of label visibility.
    messages->SetContent(&scene.CreateObject("Content", &toast).AddComponent<engine::CanvasGroup>());
    RunFrames(1);  // the panel starts hidden
  }

  FakeAdPanel* panel = nullptr;
  engine::GameObject* content = nullptr;
  engine::GameObject* rewardedView = nullptr;
  FakeAdButton* watched = nullptr;
  FakeAdButton* skipped = nullptr;
  FakeAdButton* noConnection = nullptr;
  AdsMessages* messages = nullptr;
};

}  // namespace

TEST_F(FakeAdsTest, TheFakePanelStandsInForTheNetworkUntilAButtonAnswers) {
  bundle.WriteAdKeys("sandbox:init=0,load=0,fail=0,countdown=0", "u");
  RecordingPresenter presenter;
  CreateService(&presenter);
  BuildFakeAdScreen();
  RunSeconds(0.2);
  // The real network has an ad ready, so zero shows later on proves that the fake mode bypassed it
  // and not that it had nothing to show.
  ASSERT_TRUE(network->IsRewardedAdReady("u"));
  EXPECT_FALSE(content->ActiveSelf());
  SetFakeAds(true);

  Request("GainCurrency");
  EXPECT_EQ(TakeLog(), Lines{"AdStarted"});
  EXPECT_TRUE(content->ActiveSelf());
  EXPECT_TRUE(rewardedView->ActiveSelf());
  RunSeconds(2);
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(TakeLog(), Lines{}) << "nothing happens until a button is clicked";
  EXPECT_EQ(network->Stats().shows, 0) << "the network is not contacted";

  watched->Click();
  // A button gives a single outcome, unlike a completed network view, which yields Watched and
  // then Skipped.
  EXPECT_EQ(TakeLog(), Lines{"Watched GainCurrency"});
  RunSeconds(0.3);
  EXPECT_FALSE(content->ActiveSelf()) << "closed by the answer";

  Request("Revive");
  skipped->Click();
  EXPECT_EQ(TakeLog(), (Lines{"AdStarted", "Skipped Revive"}));
  EXPECT_EQ(messages->ToastCount(), 0);

  // No frame runs between the last answer and this request, so the panel must accept a new request
  // straight after a click.
  Request("Reward");
  noConnection->Click();
  EXPECT_EQ(TakeLog(), (Lines{"AdStarted", "NoConnection Reward"}));
  EXPECT_EQ(messages->CurrentMessage(), AdsMessages::Message::NoConnection) << "the toast reacts as to a real result";
  EXPECT_EQ(presenter.opened, 0);
}

TEST_F(FakeAdsTest, ButtonsFollowRequestsInBothModesAndHaveNoSourceBeforeOne) {
  bundle.WriteAdKeys("", "");
  BuildFakeAdScreen();
  watched->Click();
  // The log line ends in a space because the fixture joins the result and the source id with one,
  // and the id is still empty.
  EXPECT_EQ(TakeLog(), Lines{"Watched "}) << "no offer accepts an empty source id";

  CreateService();
  Request("Revive");  // fake ads off: the unconfigured service grants it
  EXPECT_EQ(TakeLog(), Lines{"Watched Revive"});
  RunSeconds(0.3);
  EXPECT_FALSE(content->ActiveSelf());
  // The buttons take the source id from the request itself, even though the panel stayed hidden
  // with the mode off.
  EXPECT_EQ(skipped->SourceId(), "Revive");
}

TEST_F(FakeAdsTest, TheToggleShowsAndWritesTheSetting) {
  SetFakeAds(true);
  engine::GameObject& object = scene.CreateObject("FakeAdsSwitch");
  object.SetActive(false);  // wires the control before the switch wakes
  engine::Toggle& toggle = object.AddComponent<engine::Toggle>();
  object.AddComponent<FakeAdsToggle>();
  object.SetActive(true);
  EXPECT_TRUE(toggle.IsOn());

  int changes = 0;
  Ondrel::Subscription counting = SavableChanged::Subscribe([&](const SavableChanged&) { ++changes; });
  toggle.SetIsOn(false);
  EXPECT_FALSE(GameSettings::Default().Get<FakeAdsSavable>().Value());
  // One flip of the control must save once; a second change would mean the switch writes the value
  // back again.
  EXPECT_EQ(changes, 1);
  // Looks into the raw store to show that the setting was written out and not just changed in
  // memory.
  EXPECT_NE(store.GetString(GameSettings::kKey, "").find("FakeAdsSavable"), std::string::npos);

  // Removes the switch component but leaves the toggle on its object. The toggle can therefore
  // still be flipped, and the setting must keep the false written before.
  scene.DestroyImmediate(*object.GetComponent<FakeAdsToggle>());
  toggle.SetIsOn(true);
  EXPECT_FALSE(GameSettings::Default().Get<FakeAdsSavable>().Value()) << "a destroyed switch writes nothing";
}
