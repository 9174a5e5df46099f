#pragma once
// The daily-activity rule. Days are the calendar days of the device's local
// time: a run on the same day as the last one is not the day's first
// session; a run on the day after it extends the streak of consecutive days
// by one; any other day (a gap, a date that lies ahead of today after the
// clock was set back, a last session that cannot be read) starts it again
// at 0.
//
// When the time zone of the last session is known (its UTC offset was
// stored with it), the last session's day is the day that moment has in the
// current time zone, so travelling across zones neither breaks the streak
// nor makes a day of an hour: a run in Tokyo at 01:00 followed an hour
// later by one in London (17:00 the day before by the calendar) is the same
// day. Without it the stored date is taken as it stands.
#include <cstdint>
#include <optional>
#include <string>

#include "services/activity/local_clock.hpp"

struct StoredDailyActivity {
  std::string lastSession;                  // the stored text; the earliest date when none
  std::optional<int32_t> utcOffsetMinutes;  // of the last session, when stored
  int32_t consecutiveDaysCount = 0;
};

struct DailyActivity {
  bool isFirstDailySession = true;
  int32_t consecutiveDaysCount = 0;
};

// The earliest representable date, what "LastSession" holds before a first run.
inline constexpr const char* kEarliestLastSession = "01/01/0001 00:00:00";
// UTC offsets beyond this many minutes are not of any real zone.
inline constexpr int32_t kMaxUtcOffsetMinutes = 18 * 60;

DailyActivity EvaluateDailyActivity(const StoredDailyActivity& stored, const LocalMoment& now, const LocalClock& zone);
