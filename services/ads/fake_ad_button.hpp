#pragma once
// A button of the fake ad: a click answers the latest request with its
// authored type and result, as the ad network would. Before any request
// its source id is empty, which no offer accepts.
#include <string>

#include "core/analytics_parameters.hpp"
#include "core/enums.hpp"
#include "core/event_bus.hpp"
#include "engine/component.hpp"

struct AdRequested;

class FakeAdButton final : public engine::Behaviour<FakeAdButton> {
 public:
  FakeAdButton() = default;
  FakeAdButton(AdType type, AdResult result) : adType(type), adResult(result) {}
  FakeAdButton(const FakeAdButton& other) : Behaviour(other), adType(other.adType), adResult(other.adResult) {}

  AdType Type() const { return adType; }
  AdResult Result() const { return adResult; }
  std::string_view SourceId() const { return sourceId; }
  void Click();

 protected:
  void Awake() override;
  void OnDestroy() override { adRequested.Reset(); }
  void OnPointerClick(const engine::PointerEventData&) override { Click(); }

 private:
  void OnAdRequested(const AdRequested& request);

  AdType adType = AdType::Rewarded;
  AdResult adResult = AdResult::Watched;
  AnalyticsText sourceId;
  Ondrel::Subscription adRequested;
};
