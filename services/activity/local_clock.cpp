/*
 * Converts between calendar dates and day or second counts, and reads the device's clock through
 * the C library. The counts put no time zone in: Now compares the local fields, counted as if they
 * were UTC, with the real UTC seconds to find the offset.
 */
#include "services/activity/local_clock.hpp"

#include <ctime>
#include <limits>

// The day-count conversions follow Howard Hinnant's public-domain
// "chrono-compatible low-level date algorithms".
int64_t DaysFromCivil(const CivilDate& date) {
  // Years are counted from March, so a leap day comes last and January and February belong to the
  // year before.
  const int64_t y = static_cast<int64_t>(date.year) - (date.month <= 2 ? 1 : 0);
  // Rounds down for negative years too: -1 gives era -1, keeping yearOfEra within 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  const int64_t month = date.month;
  // Yields the days before the month, counted from 1 March: for 1 April, (153 * 1 + 2) / 5 = 31.
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + date.day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // Shifts day 0 to 1970-01-01, which has era 4 and dayOfEra 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  // Takes the leap days out before dividing. On the era's last day, 146096, this is 145999 / 365 =
  // 399; without the last term it would be 400.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int32_t>(year), static_cast<int32_t>(month), static_cast<int32_t>(day)};
}

int64_t SecondsFromCivil(const CivilDateTime& at) {
  return DaysFromCivil(at.date) * 86400 + at.hour * 3600 + at.minute * 60 + at.second;
}

int32_t DaysInMonth(int32_t year, int32_t month) {
  static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Also keeps the table index in range.
  if (month < 1 || month > 12) return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

bool IsValid(const CivilDateTime& at) {
  const CivilDate& d = at.date;
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= DaysInMonth(d.year, d.month) && at.hour >= 0 && at.hour <= 23 && at.minute >= 0 && at.minute <= 59 &&
         at.second >= 0 && at.second <= 59;
}

namespace {

std::optional<std::tm> LocalTm(int64_t utcSeconds) {
  // Where time_t is narrower than 64 bits, an unchecked cast could turn the moment into a
  // different one.
  if constexpr (sizeof(std::time_t) < sizeof(int64_t)) {
    if (utcSeconds < static_cast<int64_t>(std::numeric_limits<std::time_t>::min()) ||
        utcSeconds > static_cast<int64_t>(std::numeric_limits<std::time_t>::max()))
      return std::nullopt;
  }
  const std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return std::nullopt;
  return local;
}

CivilDateTime FromTm(const std::tm& tm) {
  // A leap second, 60, becomes 59 so that the result passes IsValid.
  return {{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}, tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec};
}

}  // namespace

std::shared_ptr<const LocalClock> SystemLocalClock::Shared() {
  static const std::shared_ptr<const LocalClock> clock = std::make_shared<SystemLocalClock>();
  return clock;
}

LocalMoment SystemLocalClock::Now() const {
  LocalMoment now;
  now.utcSeconds = static_cast<int64_t>(std::time(nullptr));
  if (std::optional<std::tm> local = LocalTm(now.utcSeconds)) {
    now.local = FromTm(*local);
    now.utcOffsetMinutes = static_cast<int32_t>((SecondsFromCivil(now.local) - now.utcSeconds) / 60);
  } else {
    // Without a local conversion the fields are UTC and the offset stays 0. Division rounds down:
    // -1 gives day -1 and rest 86399, which is 23:59:59.
    const int64_t days = now.utcSeconds >= 0 ? now.utcSeconds / 86400 : (now.utcSeconds - 86399) / 86400;
    const int64_t rest = now.utcSeconds - days * 86400;
    now.local = {CivilFromDays(days), static_cast<int32_t>(rest / 3600), static_cast<int32_t>(rest / 60 % 60),
                 static_cast<int32_t>(rest % 60)};
  }
  return now;
}

std::optional<CivilDate> SystemLocalClock::LocalDateAt(int64_t utcSeconds) const {
  std::optional<std::tm> local = LocalTm(utcSeconds);
  if (!local) return std::nullopt;
  return FromTm(*local).date;
}
