#include "services/activity/daily_activity_manager.hpp"

#include <limits>

#include "core/events/service_events.hpp"
#include "save/prefs.hpp"
#include "services/activity/daily_activity.hpp"
#include "services/activity/last_session_format.hpp"

void DailyActivityManager::Start() { StartRoutine(DetectAfterOneFrame()); }

engine::Routine DailyActivityManager::DetectAfterOneFrame() {
  co_await engine::NextFrame();
  DetectDailyActivity();
}

void DailyActivityManager::DetectDailyActivity() {
  if (detected || !clock) return;
  detected = true;
  StoredDailyActivity stored;
  stored.lastSession = Prefs::GetString(LastSessionKey, kEarliestLastSession);
  stored.consecutiveDaysCount = Prefs::GetInt(ConsecutiveDaysCountKey, 0);
  // An entry of another type reads as the sentinel: no offset known.
  constexpr int32_t kNone = std::numeric_limits<int32_t>::min();
  const int32_t offset = Prefs::GetInt(LastSessionUtcOffsetKey, kNone);
  if (offset != kNone) stored.utcOffsetMinutes = offset;

  const LocalMoment now = clock->Now();
  const DailyActivity activity = EvaluateDailyActivity(stored, now, *clock);
  DailyActivityDetected::Invoke(DailyActivityDetected(activity.isFirstDailySession, activity.consecutiveDaysCount));

  Prefs::SetString(LastSessionKey, FormatLastSession(now.local));
  Prefs::SetInt(ConsecutiveDaysCountKey, activity.consecutiveDaysCount);
  Prefs::SetInt(LastSessionUtcOffsetKey, now.utcOffsetMinutes);
  // A failed save keeps the values in memory; the next save of the game (at the
  // latest the flush at exit) writes them.
  Prefs::Save();
}
