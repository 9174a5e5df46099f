#pragma once
// Calendar dates and the device's local clock, behind an interface so that
// tests can set the date, the time zone and the clock as they like.
#include <compare>
#include <cstdint>
#include <memory>
#include <optional>

struct CivilDate {
  int32_t year = 1;
  int32_t month = 1;  // 1 to 12
  int32_t day = 1;    // 1 to the month's length
  auto operator<=>(const CivilDate&) const = default;
};

struct CivilDateTime {
  CivilDate date;
  int32_t hour = 0;    // 0 to 23
  int32_t minute = 0;  // 0 to 59
  int32_t second = 0;  // 0 to 59
  auto operator<=>(const CivilDateTime&) const = default;
};

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
int64_t DaysFromCivil(const CivilDate& date);
CivilDate CivilFromDays(int64_t days);
// Seconds since 1970-01-01 00:00:00 of a date and time read as UTC.
int64_t SecondsFromCivil(const CivilDateTime& at);
int32_t DaysInMonth(int32_t year, int32_t month);
bool IsValid(const CivilDateTime& at);

// A moment as the device shows it.
struct LocalMoment {
  int64_t utcSeconds = 0;
  CivilDateTime local;
  int32_t utcOffsetMinutes = 0;  // local minus UTC
  bool operator==(const LocalMoment&) const = default;
};

class LocalClock {
 public:
  virtual ~LocalClock() = default;
  virtual LocalMoment Now() const = 0;
  // The local date of another moment, by the rules of the device's current
  // time zone (its daylight saving time included); empty when the moment is
  // outside what the device can convert.
  virtual std::optional<CivilDate> LocalDateAt(int64_t utcSeconds) const = 0;
};

// The device's clock and time zone.
class SystemLocalClock final : public LocalClock {
 public:
  static std::shared_ptr<const LocalClock> Shared();
  LocalMoment Now() const override;
  std::optional<CivilDate> LocalDateAt(int64_t utcSeconds) const override;
};
