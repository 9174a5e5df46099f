/*
 * The stored session is reduced to a calendar day, which is then compared with today; the function
 * only computes and leaves storing the result to its caller.
 */
#include "services/activity/daily_activity.hpp"

#include <limits>

#include "services/activity/last_session_format.hpp"

DailyActivity EvaluateDailyActivity(const StoredDailyActivity& stored, const LocalMoment& now, const LocalClock& zone) {
  const std::optional<CivilDateTime> last = ParseLastSession(stored.lastSession);
  if (!last) return {true, 0};
  CivilDate lastDate = last->date;
  if (stored.utcOffsetMinutes && *stored.utcOffsetMinutes >= -kMaxUtcOffsetMinutes &&
      *stored.utcOffsetMinutes <= kMaxUtcOffsetMinutes) {
    // Local time minus the offset is UTC: 01:00 at +540 minutes becomes 16:00 the day before.
    const int64_t lastMoment = SecondsFromCivil(*last) - int64_t{*stored.utcOffsetMinutes} * 60;
    if (std::optional<CivilDate> inZoneNow = zone.LocalDateAt(lastMoment)) lastDate = *inZoneNow;
  }
  const CivilDate& today = now.local.date;
  const int32_t count = stored.consecutiveDaysCount > 0 ? stored.consecutiveDaysCount : 0;
  if (lastDate == today) return {false, count};
  // Day numbers make month ends plain: 31 January plus one is 1 February.
  if (DaysFromCivil(lastDate) + 1 == DaysFromCivil(today))
    return {true, count == std::numeric_limits<int32_t>::max() ? count : count + 1};
  return {true, 0};
}
