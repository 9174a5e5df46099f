#pragma once
// The developer switch of fake ads: shows FakeAdsSavable on the toggle of
// its object and writes every change of the toggle back (which persists).
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "services/ads/toggle_control.hpp"

class FakeAdsToggle final : public engine::Behaviour<FakeAdsToggle> {
 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Handle<ToggleControl> toggle;
};
