#pragma once
// The analytics hub. It sees every delivered event through EventProcessed,
// and for each marked one publishes AnalyticsEventInvoked: the event's own
// parameters, then every registered global parameter whose name the report
// does not hold yet, in registration order, with the value its function
// gives now (so an event's own LevelIndex wins over the registered one).
#include <vector>

#include "core/event_bus.hpp"
#include "core/events/service_events.hpp"
#include "engine/component.hpp"

class GameAnalyticsManager final : public engine::Behaviour<GameAnalyticsManager> {
 public:
  GameAnalyticsManager() = default;
  // A copy registers nothing and subscribes when it wakes.
  GameAnalyticsManager(const GameAnalyticsManager& other) : Behaviour(other) {}

  // In arrival order; a name registered twice is listed twice.
  const std::vector<Ondrel::EventRef<AnalyticsParameterRegistered>>& RegisteredParameters() const {
    return registeredParameters;
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnEventProcessed(const Ondrel::EventProcessed& e);
  void OnAnalyticsParameterRegistered(const AnalyticsParameterRegistered& e);

  std::vector<Ondrel::EventRef<AnalyticsParameterRegistered>> registeredParameters;
  Ondrel::Subscription eventProcessed;
  Ondrel::Subscription parameterRegistered;
};
