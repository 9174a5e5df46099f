#pragma once
// Builds the start-up services into the game scene: the analytics hub, its
// global parameters and the reporter (on the local backend writing to the
// given log, with the tunables of the AnalyticsSettings asset), daily
// activity, attribution and the social service on their local backends.
// Build it after the content is loaded (the parameters read the collection)
// and before the screens, so that the hub hears every event of the run.
#include <memory>

#include "engine/append_log.hpp"
#include "engine/scene.hpp"
#include "services/activity/local_clock.hpp"

class GameAnalyticsManager;
class TemplateAnalyticsParameters;
class AnalyticsReporter;
class DailyActivityManager;
class AttributionManager;
class SocialManager;

namespace content {

struct ServiceBackends {
  // Where the local analytics backend writes; null leaves analytics without
  // a backend (every report is dropped). Must outlive the scene's objects.
  engine::AppendLog* analyticsLog = nullptr;
  // The date source of daily activity; null for the device's clock.
  std::shared_ptr<const LocalClock> localClock;
};

struct ServiceObjects {
  GameAnalyticsManager* analyticsHub = nullptr;
  TemplateAnalyticsParameters* analyticsParameters = nullptr;
  AnalyticsReporter* analyticsReporter = nullptr;
  DailyActivityManager* dailyActivity = nullptr;
  AttributionManager* attribution = nullptr;
  SocialManager* social = nullptr;
};

ServiceObjects BuildServices(engine::Scene& scene, const ServiceBackends& backends);

}  // namespace content
