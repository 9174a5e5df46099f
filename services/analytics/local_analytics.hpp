#pragma once
// The local analytics backend: what a developer can read in place of an
// analytics service. Each report becomes one JSON line,
//
//   {"seq":12,"event":"LevelFinished","parameters":{"Currency":"300",...},
//    "frame":5120,"gameTime":85.35,"utc":"2024-03-07T18:05:09.512Z",
//    "sessionStart":"2024-03-07T18:03:41.007Z","version":"0.1.0","platform":"Headless"}
//
// (seq counts the session's reports from 1; "utc" and "sessionStart" are
// wall-clock time, everything else repeats in a seeded headless run), and
// lines go to an engine::AppendLog in batches: once a batch holds batchSize
// reports, flushSeconds of real time after the last write, and on Flush.
// Lines that cannot be written wait in memory, at most pendingLimit of them
// (the oldest go first), and are tried again at the next timed or explicit
// flush; the first failure, or the first time the log had to drop older
// lines for room, is reported once through the notice. The API key is only
// checked for presence: it is never written anywhere.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/append_log.hpp"
#include "services/analytics/analytics_sdk.hpp"

struct LocalAnalyticsSettings {
  size_t batchSize = 20;
  float flushSeconds = 30;
  size_t pendingLimit = 1000;
  KeyManagement::Internal::DevicePlatform phone = KeyManagement::Internal::DevicePlatform::Android;
};

class LocalAnalytics final : public AnalyticsSdk {
 public:
  using Notice = std::function<void(const std::string& message)>;
  using WallClock = std::function<int64_t()>;  // milliseconds since 1970-01-01 UTC

  // Prints "lanecode: <message>" on the standard error.
  static void PrintNotice(const std::string& message);
  static int64_t SystemMillis();
  // "2024-03-07T18:05:09.512Z"
  static std::string FormatUtc(int64_t millis);
  // The same text in the caller's buffer; empty when the time has no date.
  static std::string_view FormatUtc(int64_t millis, std::array<char, 40>& buffer);

  LocalAnalytics(engine::AppendLog& log, LocalAnalyticsSettings settings, Notice notice = PrintNotice,
                 WallClock clock = SystemMillis);
  ~LocalAnalytics() override;
  LocalAnalytics(const LocalAnalytics&) = delete;
  LocalAnalytics& operator=(const LocalAnalytics&) = delete;

  void SetVersionName(const std::string& version) override { versionName = version; }
  void Start(const AnalyticsSdkOptions& options, const std::string& apiKey) override;
  bool IsStarted() const override { return started; }
  void LogEvent(std::string_view eventId, const AnalyticsParameters& parameters) override;
  void Flush() override;
  void Tick(float unscaledSeconds) override;
  KeyManagement::Internal::DevicePlatform ServedPlatform() const override { return settings.phone; }

  const AnalyticsSdkOptions& Options() const { return options; }
  size_t PendingCount() const { return pendingCount; }
  // Reports dropped because they could not be written in time.
  uint64_t DroppedCount() const { return dropped; }

 private:
  void Write();
  void ReportOnce(const std::string& message);

  engine::AppendLog& log;
  LocalAnalyticsSettings settings;
  Notice notice;
  WallClock clock;
  AnalyticsSdkOptions options;
  std::string versionName;
  std::string sessionStart;
  // The first pendingCount lines wait to be written; the others keep their
  // storage for the next reports, so that a report allocates nothing.
  std::vector<std::string> lines;
  static constexpr size_t kLineRoom = 512;  // a report's line is some 300 bytes
  size_t pendingCount = 0;
  uint64_t sequence = 0;
  uint64_t dropped = 0;
  float secondsSinceWrite = 0;
  bool started = false;
  bool waitForTimer = false;  // a write failed: batches wait for the timer or a flush
  bool reported = false;
};
