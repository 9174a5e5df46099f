/*
 * Drives a button that pays currency for a watched rewarded ad through events alone: a tap
 * publishes a request, FinishAd publishes the answer, and the saved wallet shows what was paid.
 * The rule behind the cases is that a payment needs an open request and an answer naming the
 * button's own source. An answer uses up one request whether or not it pays.
 */
#include "button_probe.hpp"
#include "economy/rewards/gain_currency_button.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "economy_fixture.hpp"
#include "engine/ui/text.hpp"

class GainCurrencyButtonTest : public EconomyTest {
 protected:
  GainCurrencyButtonTest() {
    object = &scene.CreateObject("GainCurrency", root);
    clickable = &object->AddComponent<engine::Button>();
    label = &object->AddChild("Label").AddComponent<engine::Text>();
    label->SetText("+{0} coins");
    gain = &object->AddComponent<GainCurrencyButton>();
    gain->SetCurrencyGainLabel(label);
  }
  engine::GameObject* object = nullptr;
  engine::Button* clickable = nullptr;
  engine::Text* label = nullptr;
  GainCurrencyButton* gain = nullptr;
};

TEST_F(GainCurrencyButtonTest, EachWatchedAdItAskedForPaysOnce) {
  gain->SetCurrencyGain(250);
  Wake();
  EXPECT_EQ(label->GetText(), "+250 coins");
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(Tap(clickable));
    EXPECT_EQ(AdRequested::Last()->SourceId, "GainCurrency");
    FinishAd(AdResult::Watched, "GainCurrency");
    // The second report finds no request open, so the total stays at 250 * i.
    FinishAd(AdResult::Skipped, "GainCurrency");
    EXPECT_EQ(Currency(), 250 * i);
  }
  EXPECT_TRUE(IsUsable(clickable));
}

TEST_F(GainCurrencyButtonTest, ResultsNobodyAskedForOrForOtherOffersPayNothing) {
  Wake();
  FinishAd(AdResult::Watched, "GainCurrency");
  Tap(clickable);
  FinishAd(AdResult::Watched, "Reward");
  FinishAd(AdResult::NotReady, "GainCurrency");  // the request ends without an ad
  FinishAd(AdResult::Watched, "GainCurrency");
  EXPECT_EQ(Currency(), 0);

  Tap(clickable);
  Tap(clickable);  // clickable while the ad runs: two requests, two rewards at most
  for (int i = 0; i < 3; ++i) FinishAd(AdResult::Watched, "GainCurrency");
  // Three answers meet two requests at the default gain of 100, so the third has nothing left to
  // pay.
  EXPECT_EQ(Currency(), 200);
}

TEST_F(GainCurrencyButtonTest, TheLureIsPublishedFromTheSecondShowingOn) {
  Wake();
  EXPECT_FALSE(events.Has("AdLureShown(GainCurrency)"));
  // Wake was showing 1; switching the object off and on makes showings 2 and 3, hence two events.
  for (int showing = 2; showing <= 3; ++showing) {
    object->SetActive(false);
    object->SetActive(true);
  }
  EXPECT_EQ(events.Count("AdLureShown(GainCurrency)"), 2);
}

TEST_F(GainCurrencyButtonTest, TheWalletSaturates) {
  Wake();
  // One below the limit, so simply adding the gain of 100 would overflow int32_t.
  SetCurrency(std::numeric_limits<int32_t>::max() - 1);
  Tap(clickable);
  FinishAd(AdResult::Watched, "GainCurrency");
  EXPECT_EQ(Currency(), std::numeric_limits<int32_t>::max());
}
