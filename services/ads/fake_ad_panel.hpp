#pragma once
// The fake ad of developer mode: while FakeAdsSavable is on, a request opens
// the panel (after AdStarted) and its FakeAdButtons give the answer; any
// AdFinished closes it, whatever the mode. The rewarded-ad view inside is
// visible exactly for rewarded requests.
#include "core/event_bus.hpp"
#include "engine/handle.hpp"
#include "ui/panels/panel.hpp"

struct AdRequested;
struct AdFinished;

class FakeAdPanel final : public engine::Behaviour<FakeAdPanel, Panel> {
 public:
  FakeAdPanel() = default;
  FakeAdPanel(const FakeAdPanel& other) : Behaviour(other), rewardedAd(other.rewardedAd) {}

  // Authored reference.
  void SetRewardedAd(engine::GameObject* object) { rewardedAd = object; }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnAdRequested(const AdRequested& request);
  void OnAdFinished(const AdFinished& result);

  engine::Handle<engine::GameObject> rewardedAd;
  Ondrel::SubscriptionSet subscriptions;
};
