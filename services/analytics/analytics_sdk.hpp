#pragma once
// What the game needs of an analytics service. Every call is made on the
// main thread. A backend may batch: what it holds goes out at the latest
// on Flush, which the reporter calls when the game pauses, when the
// application is hidden and when it ends.
#include <string>
#include <string_view>

#include "core/analytics_parameters.hpp"

#include "services/keys/device_platform.hpp"

enum class AnalyticsLogLevel : unsigned char { Error, Warning, Info, Debug, Verbose };

// How the service is built before it starts.
struct AnalyticsSdkOptions {
  bool crashReporting = true;
  bool logging = true;
  AnalyticsLogLevel logLevel = AnalyticsLogLevel::Verbose;
  bool messaging = true;
  bool includeBackgroundSessionsInMetrics = true;
};

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;

  virtual void SetVersionName(const std::string& version) = 0;
  // Builds the service with the options and starts it with the API key;
  // called once. A backend never logs, stores or shows the key.
  virtual void Start(const AnalyticsSdkOptions& options, const std::string& apiKey) = 0;
  virtual bool IsStarted() const = 0;
  // Reports an event; ignored before Start.
  virtual void LogEvent(std::string_view eventId, const AnalyticsParameters& parameters) = 0;
  // Hands over everything batched so far.
  virtual void Flush() = 0;
  // The application went to the background (true) or came back.
  virtual void OnApplicationPause(bool paused) {
    if (paused) Flush();
  }
  // Advances the backend by this many seconds of real time (the reporter
  // passes Clock::UnscaledFrame each frame).
  virtual void Tick(float unscaledSeconds) = 0;
  // The phone platform whose key this service takes.
  virtual KeyManagement::Internal::DevicePlatform ServedPlatform() const {
    return KeyManagement::Internal::RunningDevicePlatform();
  }
};
