#pragma once
// A button that grants currencyGain for every watched rewarded
// advertisement it asked for. It stays clickable while an ad runs; each
// request is answered at most once, so a view that reports Watched and then
// Skipped, or a stale result nobody asked for, pays nothing extra.
#include <cstdint>
#include <string_view>

#include "core/events/ad_events.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "ui/widgets/ui_connections.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "localization/localized_format.hpp"

class GainCurrencyButton : public engine::Behaviour<GainCurrencyButton> {
 public:
  static constexpr std::string_view AdSourceId = "GainCurrency";

  GainCurrencyButton() = default;
  GainCurrencyButton(const GainCurrencyButton& other)
      : Behaviour(other), currencyGain(other.currencyGain), currencyGainLabel(other.currencyGainLabel) {}

  // Authored settings: the amount, and the label whose authored text is a
  // localization key (or a text) whose format has "{0}" for it.
  void SetCurrencyGain(int32_t gain) { currencyGain = gain; }
  void SetCurrencyGainLabel(engine::Text* label) { currencyGainLabel = label; }
  int PendingRequests() const { return pendingRequests; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override {
    subscriptions.Clear();
    labelFormat.Unbind();
  }

 private:
  void OnClicked();
  void ShowGain();
  void OnAdFinished(const AdFinished& e);

  int32_t currencyGain = 100;
  engine::Handle<engine::Text> currencyGainLabel;
  LocalizedFormat labelFormat;  // in the current language
  engine::Handle<engine::Button> button;
  bool wasShown = false;
  int pendingRequests = 0;
  Subscriptions subscriptions;
  UiConnections clicks;
};
