/*
 * Creates four scene objects, one each for analytics, daily activity, attribution and social, and
 * adds the service components to them. The analytics tunables are first copied from the settings
 * asset into the local backend's own struct, since the factory that makes the backend carries them
 * along. The returned pointers only refer to the components and own nothing.
 */
#include "content/services/services_builder.hpp"

#include "services/activity/daily_activity_manager.hpp"
#include "services/analytics/analytics_reporter.hpp"
#include "services/analytics/analytics_settings.hpp"
#include "services/analytics/game_analytics_manager.hpp"
#include "services/analytics/local_analytics.hpp"
#include "services/analytics/template_analytics_parameters.hpp"
#include "services/attribution/attribution_manager.hpp"
#include "services/attribution/local_attribution.hpp"
#include "services/social/local_social.hpp"
#include "services/social/social_manager.hpp"

namespace content {

ServiceObjects BuildServices(engine::Scene& scene, const ServiceBackends& backends) {
  const AnalyticsSettings& settings = AnalyticsSettings::Find();
  LocalAnalyticsSettings local;
  local.batchSize = settings.batchSize;
  local.flushSeconds = settings.flushSeconds;
  local.pendingLimit = settings.pendingLimit;
  local.phone = settings.phone;
  AnalyticsSdkFactory analytics;
  // The factory is moved into the reporter and can be called after this function has returned, so
  // it holds its own copy of local and the log's address, not references to locals. With no log it
  // stays empty.
  if (engine::AppendLog* log = backends.analyticsLog)
    analytics = [log, local]() -> std::unique_ptr<AnalyticsSdk> {
      return std::make_unique<LocalAnalytics>(*log, local);
    };

  ServiceObjects out;
  // The hub subscribes as it wakes, before anything of the run is published.
  engine::GameObject& hub = scene.CreateObject("Analytics");
  out.analyticsHub = &hub.AddComponent<GameAnalyticsManager>();
  out.analyticsParameters = &hub.AddComponent<TemplateAnalyticsParameters>();
  out.analyticsReporter = &hub.AddComponent<AnalyticsReporter>(std::move(analytics), settings.heldBeforeConsent);

  out.dailyActivity =
      &scene.CreateObject("DailyActivity")
           .AddComponent<DailyActivityManager>(backends.localClock ? backends.localClock : SystemLocalClock::Shared());
  out.attribution = &scene.CreateObject("Attribution").AddComponent<AttributionManager>([] {
    return std::unique_ptr<AttributionSdk>(std::make_unique<LocalAttribution>());
  });
  out.social = &scene.CreateObject("Social").AddComponent<SocialManager>(LocalSocial::Shared());
  return out;
}

}  // namespace content
