#pragma once
// The developer switch of fake ads: shows FakeAdsSavable on the toggle of
// its object when it wakes and writes every later change of the toggle back
// (which persists).
#include "engine/component.hpp"
#include "ui/widgets/ui_connections.hpp"

class FakeAdsToggle final : public engine::Behaviour<FakeAdsToggle> {
 public:
  FakeAdsToggle() = default;
  FakeAdsToggle(const FakeAdsToggle& other) : Behaviour(other) {}

 protected:
  void Awake() override;
  void OnDestroy() override { changes.Clear(); }

 private:
  UiConnections changes;
};
