#pragma once
// The fake ad of developer mode: while FakeAdsSavable is on, a request opens
// it (after AdStarted) and its FakeAdButtons give the answer; any AdFinished
// closes it. Its look is its content object, shown while it is open, with
// the rewarded-ad view inside shown for rewarded requests.
#include "core/event_bus.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"

struct AdRequested;
struct AdFinished;

class FakeAdPanel final : public engine::Behaviour<FakeAdPanel> {
 public:
  FakeAdPanel() = default;
  FakeAdPanel(const FakeAdPanel& other) : Behaviour(other) {}

  // Authored references.
  void SetContent(engine::GameObject* object) { content = object; }
  void SetRewardedAd(engine::GameObject* object) { rewardedAd = object; }
  bool IsOpen() const { return open; }

 protected:
  void Awake() override;
  void Start() override { SetOpen(false); }
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnAdRequested(const AdRequested& request);
  void OnAdFinished(const AdFinished& result);
  void SetOpen(bool isOpen);

  engine::Handle<engine::GameObject> content;
  engine::Handle<engine::GameObject> rewardedAd;
  bool open = false;
  Ondrel::SubscriptionSet subscriptions;
};
