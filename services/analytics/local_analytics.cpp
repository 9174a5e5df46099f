#include "services/analytics/local_analytics.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/app_info.hpp"
#include "engine/time.hpp"

void LocalAnalytics::PrintNotice(const std::string& message) {
  std::fprintf(stderr, "lanecode: %s\n", message.c_str());
}

int64_t LocalAnalytics::SystemMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string LocalAnalytics::FormatUtc(int64_t millis) {
  int64_t seconds = millis / 1000;
  int64_t rest = millis % 1000;
  if (rest < 0) rest += 1000, seconds -= 1;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (!gmtime_r(&t, &utc)) return "";
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(rest));
  return text;
}

LocalAnalytics::LocalAnalytics(engine::AppendLog& appendLog, LocalAnalyticsSettings localSettings, Notice onNotice,
                               WallClock wallClock)
    : log(appendLog), settings(localSettings), notice(std::move(onNotice)), clock(std::move(wallClock)) {
  if (settings.batchSize == 0) settings.batchSize = 1;
  if (settings.pendingLimit < settings.batchSize) settings.pendingLimit = settings.batchSize;
}

LocalAnalytics::~LocalAnalytics() { Flush(); }

void LocalAnalytics::Start(const AnalyticsSdkOptions& startOptions, const std::string& apiKey) {
  if (started || apiKey.empty()) return;
  options = startOptions;
  sessionStart = FormatUtc(clock());
  started = true;
}

void LocalAnalytics::LogEvent(const std::string& eventId, const std::map<std::string, std::string>& parameters) {
  if (!started) return;
  nlohmann::ordered_json line;
  line["seq"] = ++sequence;
  line["event"] = eventId;
  line["parameters"] = parameters;
  line["frame"] = engine::Time::FrameCount();
  line["gameTime"] = std::round(engine::Time::GameTime() * 1000) / 1000;
  line["utc"] = FormatUtc(clock());
  line["sessionStart"] = sessionStart;
  line["version"] = versionName;
  line["platform"] = engine::Application::Info().platform;
  pending.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (pending.size() > settings.pendingLimit) {
    const size_t excess = pending.size() - settings.pendingLimit;
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(excess));
    dropped += excess;
  }
  if (pending.size() >= settings.batchSize && !waitForTimer) Write();
}

void LocalAnalytics::Tick(float unscaledSeconds) {
  if (!started) return;
  secondsSinceWrite += unscaledSeconds;
  if (secondsSinceWrite < settings.flushSeconds) return;
  secondsSinceWrite = 0;
  Write();
}

void LocalAnalytics::Flush() { Write(); }

void LocalAnalytics::Write() {
  if (pending.empty()) return;
  const engine::AppendResult result = log.Append(pending);
  if (result.Ok()) {
    pending.clear();
    secondsSinceWrite = 0;
    waitForTimer = false;
    if (result.droppedForRoom > 0)
      ReportOnce("analytics: " + result.error + " in " + log.Where() + "; the oldest reports were dropped for room");
    return;
  }
  waitForTimer = true;
  ReportOnce("analytics: cannot write " + log.Where() + " (" + result.error + "); reports wait in memory, at most " +
             std::to_string(settings.pendingLimit) + ", the oldest dropped first");
}

void LocalAnalytics::ReportOnce(const std::string& message) {
  if (reported) return;
  reported = true;
  if (notice) notice(message);
}
