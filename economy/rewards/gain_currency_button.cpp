/*
 * Counts the ad requests made by clicks and pays the gain when one is answered with Watched.
 * Clicks raise pendingRequests, and results carrying this button's source id can lower it; with
 * none pending, results are ignored.
 */
#include "economy/rewards/gain_currency_button.hpp"

#include <string>

#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/saturating.hpp"
#include "ui/counters/composite_format.hpp"
#include "ui/screens/click_binding.hpp"

void GainCurrencyButton::Awake() {
  if (engine::Text* label = currencyGainLabel.Get()) {
    // The authored text must be read here, before ShowGain overwrites it with the formatted
    // amount.
    labelFormat.Bind(label->GetText(), [this] { ShowGain(); });
    ShowGain();
  }
  button = GetComponent<engine::Button>();
  BindClick<&GainCurrencyButton::OnClicked>(button.Get(), this, clicks);
  subscriptions.Add(AdFinished::Subscribe<&GainCurrencyButton::OnAdFinished>(this));
}

void GainCurrencyButton::ShowGain() {
  if (engine::Text* label = currencyGainLabel.Get())
    label->SetText(FormatComposite(labelFormat.Format(), static_cast<long long>(currencyGain)));
}

void GainCurrencyButton::OnEnable() {
  if (wasShown) AdLureShown(AdSourceId).Invoke();
  wasShown = true;
}

void GainCurrencyButton::OnClicked() {
  // Counted before the event goes out, so an answer sent during Invoke already finds its request.
  ++pendingRequests;
  AdRequested(AdType::Rewarded, AdSourceId).Invoke();
}

void GainCurrencyButton::OnAdFinished(const AdFinished& e) {
  if (e.SourceId != AdSourceId || pendingRequests == 0) return;
  // With two clicks pending, Watched pays and leaves 1, Skipped keeps 1, and NotReady brings it to
  // 0.
  switch (e.AdResult) {
    case AdResult::Watched:
      --pendingRequests;
      AddSaturating(GameState::Default().Get<CurrencySavable>(), currencyGain > 0 ? currencyGain : 0);
      break;
    case AdResult::NoConnection:
    case AdResult::NotReady:
      --pendingRequests;  // no ad was shown, so no reward will follow
      break;
    case AdResult::Skipped: break;  // the close of a view; its reward, if any, is reported on its own
  }
}
