#pragma once
// The combo display: visible only while the combo multiplier is above 1, so
// it appears from the second consecutive close call. While hidden its
// counter jumps without animation.
#include "core/event_bus.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "core/events/level_events.hpp"
#include "core/events/scoring_events.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "ui/counters/counter.hpp"

class ComboMultiplierCounter : public engine::Behaviour<ComboMultiplierCounter> {
 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnComboMultiplierChanged(const ComboMultiplierChanged& e);
  void OnLevelStarted(const LevelStarted& e);
  engine::Handle<Counter> counter;
  Subscriptions subscriptions;
};
