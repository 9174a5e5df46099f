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
  std::optional<Analytics::Internal::AnalyticsSerializedEvent> report =
      Analytics::Internal::AnalyticsEventSerializer::Serialize(e);
  if (!report) return;
  for (const auto& parameter : registeredParameters) {
    if (!parameter->ValueFunc || report->Parameters.count(parameter->Name)) continue;
    report->Parameters.emplace(parameter->Name, parameter->ValueFunc());
  }
  AnalyticsEventInvoked::Invoke(AnalyticsEventInvoked(std::move(report->EventId), std::move(report->Parameters)));
}
