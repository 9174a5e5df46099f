/*
 * Turns processed game events into analytics reports. Awake subscribes to both events,
 * registrations gather in a list, and an event that can be serialized is completed from that list
 * and published. A parameter reaches only the reports made after its registration.
 */
#include "services/analytics/game_analytics_manager.hpp"

#include "services/analytics/analytics_event_serializer.hpp"

void GameAnalyticsManager::Awake() {
  eventProcessed = Ondrel::EventProcessed::Subscribe<&GameAnalyticsManager::OnEventProcessed>(this);
  parameterRegistered =
      AnalyticsParameterRegistered::Subscribe<&GameAnalyticsManager::OnAnalyticsParameterRegistered>(this);
}

void GameAnalyticsManager::OnDestroy() {
  eventProcessed.Reset();
  parameterRegistered.Reset();
  registeredParameters.clear();
}

void GameAnalyticsManager::OnAnalyticsParameterRegistered(const AnalyticsParameterRegistered& e) {
  registeredParameters.emplace_back(&e);
}

void GameAnalyticsManager::OnEventProcessed(const Ondrel::EventProcessed& e) {
  if (!e.InnerEvent) return;
  // Made on the stack and copied into the bus's record: no allocation.
  AnalyticsEventInvoked report(e.InnerEvent->TypeName(), {});
  if (!Analytics::Internal::AnalyticsEventSerializer::SerializeInto(*e.InnerEvent, report.Parameters)) return;
  for (const auto& parameter : registeredParameters) {
    // The value function runs only when its result is needed. Of two usable registrations under
    // one name the first wins, because the second finds the name already in the report.
    if (!parameter->ValueFunc || report.Parameters.Contains(parameter->Name)) continue;
    report.Parameters.Add(parameter->Name, parameter->ValueFunc());
  }
  AnalyticsEventInvoked::Invoke(std::move(report));
}
