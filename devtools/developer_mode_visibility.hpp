#pragma once
// Marks a scene object that exists on screen only in developer mode: before
// its first frame and after every change of any savable, the object is
// active exactly while DeveloperModeSavable is on. The listening goes on
// while the object is hidden.
#include "core/event_bus.hpp"
#include "engine/component.hpp"

struct SavableChanged;

class DeveloperModeVisibility final : public engine::Behaviour<DeveloperModeVisibility> {
 public:
  DeveloperModeVisibility() = default;
  DeveloperModeVisibility(const DeveloperModeVisibility& other) : Behaviour(other) {}

 protected:
  void Awake() override;
  void Start() override { Apply(); }
  void OnDestroy() override { savableChanged.Reset(); }

 private:
  void OnSavableChanged(const SavableChanged&) { Apply(); }
  void Apply();

  Ondrel::Subscription savableChanged;
};
