#pragma once
// The player's currency, re-read from the game state on every change of it.
#include "core/event_bus.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "core/events/service_events.hpp"
#include "ui/counters/counter.hpp"

class CurrencyCounter : public engine::Behaviour<CurrencyCounter, Counter> {
 protected:
  void OnCreated() override;
  void OnDestroyed() override { subscriptions.Clear(); }

 private:
  void OnSavableChanged(const SavableChanged& e);
  Subscriptions subscriptions;
};
