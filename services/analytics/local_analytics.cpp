/*
 * Builds one JSON line per report in reused strings and hands the lines to an append log in
 * batches. Until Start has been given a key, LogEvent and Tick do nothing. LogEvent fills the next
 * free slot and writes when the batch is full, Tick writes when the timer runs out, and Flush and
 * the destructor write at once. They all end in Write, which keeps the lines after a failure and
 * leaves the next attempt to the timer or a flush.
 */
#include "services/analytics/local_analytics.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/app_info.hpp"
#include "engine/json_writer.hpp"
#include "engine/time.hpp"

void LocalAnalytics::PrintNotice(const std::string& message) {
  std::fprintf(stderr, "lanecode: %s\n", message.c_str());
}

int64_t LocalAnalytics::SystemMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string LocalAnalytics::FormatUtc(int64_t millis) {
  std::array<char, 40> buffer;
  return std::string(FormatUtc(millis, buffer));
}

std::string_view LocalAnalytics::FormatUtc(int64_t millis, std::array<char, 40>& buffer) {
  int64_t seconds = millis / 1000;
  int64_t rest = millis % 1000;
  // Division truncates toward zero, so a time before 1970 has to borrow a second: -1 gives 0
  // seconds and rest -1, which becomes second -1 and 999, printed as 1969-12-31T23:59:59.999Z.
  if (rest < 0) rest += 1000, seconds -= 1;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (!gmtime_r(&t, &utc)) return {};
  const int written = std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ",
                                    utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                                    utc.tm_sec, static_cast<int>(rest));
  if (written < 0) return {};
  // snprintf returns the length it wanted, which may exceed the buffer; at most 39 characters fit
  // before the terminator.
  return std::string_view(buffer.data(), std::min(static_cast<size_t>(written), buffer.size() - 1));
}

LocalAnalytics::LocalAnalytics(engine::AppendLog& appendLog, LocalAnalyticsSettings localSettings, Notice onNotice,
                               WallClock wallClock)
    : log(appendLog), settings(localSettings), notice(std::move(onNotice)), clock(std::move(wallClock)) {
  if (settings.batchSize == 0) settings.batchSize = 1;
  // A limit below the batch size would drop reports before a batch could ever fill: batch 20 with
  // limit 10 becomes limit 20.
  if (settings.pendingLimit < settings.batchSize) settings.pendingLimit = settings.batchSize;
  // A batch's lines, each with room for a report: reporting allocates
  // nothing unless writes fail and reports pile up.
  lines.resize(std::min<size_t>(settings.batchSize, 256));
  for (std::string& line : lines) line.reserve(kLineRoom);
}

// This last write uses the log held by reference, so the log must outlive this object.
LocalAnalytics::~LocalAnalytics() { Flush(); }

void LocalAnalytics::Start(const AnalyticsSdkOptions& startOptions, const std::string& apiKey) {
  // A second Start is ignored, so the options and the session start stay those of the first.
  if (started || apiKey.empty()) return;
  options = startOptions;
  sessionStart = FormatUtc(clock());
  started = true;
}

void LocalAnalytics::LogEvent(std::string_view eventId, const AnalyticsParameters& parameters) {
  if (!started) return;
  // The constructor prepares at most 256 slots, so larger batches and piled-up reports grow the
  // list here, one slot at a time.
  if (pendingCount == lines.size()) lines.emplace_back().reserve(kLineRoom);
  std::string& line = lines[pendingCount++];
  line.clear();
  line += "{\"seq\":";
  // Dropped reports have used up their numbers too, so a loss shows as a gap in seq.
  engine::json::AppendUnsigned(line, ++sequence);
  line += ",\"event\":";
  engine::json::AppendString(line, eventId);
  line += ",\"parameters\":{";
  bool first = true;
  for (const auto& [name, value] : parameters) {
    if (!first) line += ',';
    first = false;
    engine::json::AppendString(line, name);
    line += ':';
    engine::json::AppendString(line, value);
  }
  line += "},\"frame\":";
  engine::json::AppendInt(line, engine::Time::FrameCount());
  line += ",\"gameTime\":";
  engine::json::AppendDouble(line, std::round(engine::Time::GameTime() * 1000) / 1000);
  line += ",\"utc\":";
  std::array<char, 40> utc;
  engine::json::AppendString(line, FormatUtc(clock(), utc));
  line += ",\"sessionStart\":";
  engine::json::AppendString(line, sessionStart);
  line += ",\"version\":";
  engine::json::AppendString(line, versionName);
  line += ",\"platform\":";
  engine::json::AppendString(line, engine::Application::Info().platform);
  line += '}';
  // With limit 1000, the 1001st report gives an excess of 1: the rotation moves the oldest line to
  // index 1000, just past the waiting ones, and the next report overwrites it there.
  if (pendingCount > settings.pendingLimit) {
    // The oldest go; their strings move behind the waiting ones for reuse.
    const size_t excess = pendingCount - settings.pendingLimit;
    std::rotate(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(excess),
                lines.begin() + static_cast<std::ptrdiff_t>(pendingCount));
    pendingCount -= excess;
    dropped += excess;
  }
  // After a failed write the batch stays full, so without waitForTimer every new report would try
  // the log again.
  if (pendingCount >= settings.batchSize && !waitForTimer) Write();
}

void LocalAnalytics::Tick(float unscaledSeconds) {
  if (!started) return;
  secondsSinceWrite += unscaledSeconds;
  if (secondsSinceWrite < settings.flushSeconds) return;
  // Reset before the write, so that a failed one also waits a full flushSeconds before the timer
  // tries again.
  secondsSinceWrite = 0;
  Write();
}

void LocalAnalytics::Flush() { Write(); }

void LocalAnalytics::Write() {
  if (pendingCount == 0) return;
  const engine::AppendResult result = log.Append(std::span<const std::string>(lines.data(), pendingCount));
  if (result.Ok()) {
    // The strings are kept; lowering the count is enough to free their slots.
    pendingCount = 0;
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
  // One flag covers both messages, so only the first problem of this object's life is told.
  if (reported) return;
  reported = true;
  if (notice) notice(message);
}
