// Daily activity: the rule over a table of stored sessions and present
// moments, the stored text, and the manager over several runs.
#include "services/activity/daily_activity.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/events/service_events.hpp"
#include "engine/kv_store.hpp"
#include "engine/loop.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "save/prefs.hpp"
#include "services/activity/daily_activity_manager.hpp"
#include "services/activity/last_session_format.hpp"

namespace {

// Reads the text with the same parser the tests exercise. Unreadable text is reported with its
// content, and the default date then lets the test go on instead of reading an empty optional.
CivilDateTime At(const char* text) {
  std::optional<CivilDateTime> at = ParseLastSession(text);
  EXPECT_TRUE(at) << text;
  return at.value_or(CivilDateTime{});
}

// A device whose time zone has the offset the rules give for a moment.
class FakeClock final : public LocalClock {
 public:
  using Rules = std::function<int32_t(int64_t utcSeconds)>;  // minutes ahead of UTC
  // Without rules the zone is UTC all year, since the default function returns 0 minutes for each
  // moment.
  explicit FakeClock(Rules zoneRules = [](int64_t) { return 0; }) : rules(std::move(zoneRules)) {}
  // The device shows this local time in a zone of this offset.
  void Set(const char* local, int32_t offsetMinutes) {
    now.local = At(local);
    now.utcOffsetMinutes = offsetMinutes;
    // UTC is local time minus the offset: 07:00 on 03/09 at 540 minutes is 22:00 on 03/08 in UTC.
    // Set does not touch the rules, so a test has to give an offset that agrees with them.
    now.utcSeconds = SecondsFromCivil(now.local) - int64_t{offsetMinutes} * 60;
  }
  LocalMoment Now() const override { return now; }
  std::optional<CivilDate> LocalDateAt(int64_t utcSeconds) const override {
    const int64_t local = utcSeconds + int64_t{rules(utcSeconds)} * 60;
    // Division in C++ rounds toward zero, so negative seconds need the shift to land on the
    // earlier day. For local = -1, (-1 - 86399) / 86400 gives day -1, where plain -1 / 86400 would
    // give day 0.
    return CivilFromDays(local >= 0 ? local / 86400 : (local - 86399) / 86400);
  }
  Rules rules;
  LocalMoment now;
};

TEST(DailyActivity, DaysAreCalendarDaysOfLocalTime) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // The text is converted without an offset, so this is 01:00 UTC, the moment at which the last
  // case's zone goes from 0 to 60 minutes.
  const int64_t dstStarts = SecondsFromCivil(At("03/31/2024 01:00:00"));
  struct Case {
    const char* what;
    const char* last;  // stored text
    // Empty stands for a store that holds the session text but no zone offset.
    std::optional<int32_t> lastOffset;
    int32_t count;
    const char* now;
    int32_t nowOffset;
    bool first;
    int32_t expectedCount;
    // Needed where the offset at the stored moment differs from the present one. In the daylight
    // saving case the stored 23:30 on 03/30 lies before the change, so the rule gives 0 and the
    // date stays 03/30. A constant 60 would move it to 00:30 on 03/31, the same day as the present
    // moment.
    FakeClock::Rules rules = nullptr;  // of the present zone; by default its offset all year
  };
  // The flown cases compare both moments in the present zone. Flown west: 01:00 on 03/08 at 540 is
  // 16:00 UTC on 03/07, so 17:00 in London is still the same day and the count stays 4. Flown
  // east: 23:00 UTC on 03/07 is 08:00 on 03/08 in Tokyo, one day before 03/09, so 4 becomes 5.
  const std::vector<Case> cases = {
      {"first run ever", kEarliestLastSession, {}, 0, "03/07/2024 18:05:09", 0, true, 0},
      {"same day", "03/07/2024 09:00:00", 0, 3, "03/07/2024 21:00:00", 0, false, 3},
      {"next day", "03/07/2024 23:00:00", 0, 3, "03/08/2024 08:00:00", 0, true, 4},
      {"just after midnight", "03/07/2024 23:59:59", 0, 3, "03/08/2024 00:00:01", 0, true, 4},
      {"two days later", "03/07/2024 10:00:00", 0, 3, "03/09/2024 10:00:00", 0, true, 0},
      {"new year", "12/31/2023 22:00:00", 0, 9, "01/01/2024 07:00:00", 0, true, 10},
      {"leap day", "02/28/2024 22:00:00", 0, 1, "02/29/2024 07:00:00", 0, true, 2},
      {"after a leap day", "02/29/2024 22:00:00", 0, 2, "03/01/2024 07:00:00", 0, true, 3},
      {"a year later", "03/07/2023 10:00:00", 0, 3, "03/07/2024 10:00:00", 0, true, 0},
      {"a gap of years", "01/01/1990 10:00:00", 0, 30, "03/07/2024 10:00:00", 0, true, 0},
      {"a date in the future", "01/01/2090 10:00:00", 0, 5, "03/07/2024 10:00:00", 0, true, 0},
      {"clock set back a day", "03/08/2024 10:00:00", 0, 5, "03/07/2024 10:00:00", 0, true, 0},
      {"clock set back within the day", "03/07/2024 20:00:00", 0, 5, "03/07/2024 10:00:00", 0, false, 5},
      {"an old store without the zone", "03/07/2024 10:00:00", {}, 2, "03/08/2024 10:00:00", 0, true, 3},
      {"unreadable text", "yesterday", 0, 5, "03/07/2024 10:00:00", 0, true, 0},
      {"no such month", "13/01/2024 10:00:00", 0, 5, "03/07/2024 10:00:00", 0, true, 0},
      {"no such day", "02/30/2024 10:00:00", 0, 5, "03/01/2024 10:00:00", 0, true, 0},
      {"two-digit year", "03/06/24 10:00:00", 0, 5, "03/07/2024 10:00:00", 0, true, 0},
      {"empty text", "", 0, 5, "03/07/2024 10:00:00", 0, true, 0},
      {"a negative count", "03/06/2024 10:00:00", 0, -4, "03/07/2024 10:00:00", 0, true, 1},
      {"the count saturates", "03/06/2024 10:00:00", 0, kMax, "03/07/2024 10:00:00", 0, true, kMax},
      // Tokyo at 01:00, then London an hour later: 17:00 of the day before.
      {"flown west", "03/08/2024 01:00:00", 540, 4, "03/07/2024 17:00:00", 0, false, 4},
      // London at 23:00, then Tokyo 23 hours later: two calendar dates on.
      {"flown east", "03/07/2024 23:00:00", 0, 4, "03/09/2024 07:00:00", 540, true, 5, [](int64_t) { return 540; }},
      {"flown west, the zone not stored", "03/08/2024 01:00:00", {}, 4, "03/07/2024 17:00:00", 0, true, 0},
      {"an offset no zone has", "03/08/2024 01:00:00", 5000, 4, "03/07/2024 17:00:00", 0, true, 0},
      // 23:30 in winter time, then the morning after the clocks went forward.
      {"daylight saving time begins", "03/30/2024 23:30:00", 0, 6, "03/31/2024 10:00:00", 60, true, 7,
       [dstStarts](int64_t t) { return t >= dstStarts ? 60 : 0; }},
  };
  for (const Case& c : cases) {
    // A case without rules gets a zone that keeps its present offset all year. The offset is
    // captured by value, so the function does not depend on the case object.
    FakeClock clock(c.rules ? c.rules : [offset = c.nowOffset](int64_t) { return offset; });
    clock.Set(c.now, c.nowOffset);
    // The clock serves twice here: its present moment is one argument, and the clock itself can
    // date an earlier moment in the present zone.
    const DailyActivity got = EvaluateDailyActivity({c.last, c.lastOffset, c.count}, clock.Now(), clock);
    EXPECT_EQ(got.isFirstDailySession, c.first) << c.what;
    EXPECT_EQ(got.consecutiveDaysCount, c.expectedCount) << c.what;
  }
}

TEST(LastSessionText, TheGeneralFormatReadsBackAndOnlyRealDatesRead) {
  // Single digits are accepted on reading but written padded, so a round trip normalises the text.
  EXPECT_EQ(FormatLastSession(At("3/7/2024 8:05:09")), "03/07/2024 08:05:09");
  // A default date and time formats to the same text that the "first run ever" case uses as its
  // stored value.
  EXPECT_EQ(FormatLastSession(CivilDateTime{}), kEarliestLastSession);
  EXPECT_EQ(ParseLastSession(" 12/31/9999 23:59:59\n"), (CivilDateTime{{9999, 12, 31}, 23, 59, 59}));
  // Whitespace around the whole text is accepted above, but two spaces between date and time are
  // refused here, as are a sign, a suffix, missing seconds, year 0, hour 24 and February 29 of a
  // common year.
  for (const char* bad : {"02/29/2023 10:00:00", "00/10/2024 10:00:00", "03/07/2024 24:00:00", "03/07/2024 10:60:00",
                          "03/07/2024 10:00", "03/07/2024T10:00:00", "03/07/2024 10:00:00 PM", "03/07/0000 10:00:00",
                          "+3/07/2024 10:00:00", "03/07/2024  10:00:00"})
    EXPECT_FALSE(ParseLastSession(bad)) << bad;
}

// The store and the clock belong to the fixture, not to a run, so several calls of Run in one test
// act like restarts on one device. The subscription is declared last and is therefore destroyed
// before the list its callback fills.
class DailyActivityManagerTest : public ::testing::Test {
 protected:
  DailyActivityManagerTest() {
    engine::Time::Reset();
    Prefs::SetBackend(&store);
    detected = DailyActivityDetected::Subscribe([this](const DailyActivityDetected& e) {
      runs.push_back(std::string(e.IsFirstDailySession ? "first " : "again ") + std::to_string(e.ConsecutiveDaysCount));
    });
  }
  ~DailyActivityManagerTest() override {
    // The static store outlives the fixture, so Prefs is not left pointing at the member store
    // once that is destroyed.
    static engine::MemoryStore parked;
    Prefs::SetBackend(&parked);
  }
  // One run of the game scene on the device's date, frames until it detected.
  void Run(const char* local, int frames = 3) {
    // The 60 minutes must match the constant rule given to the clock below, or the present moment
    // and the dates of earlier sessions would use different zones.
    clock->Set(local, 60);
    engine::Scene scene;
    engine::Loop loop{scene};
    scene.CreateObject("DailyActivity").AddComponent<DailyActivityManager>(clock);
    for (int i = 0; i < frames; ++i) loop.Tick(1.0 / 60);
    scene.Clear();
  }

  engine::MemoryStore store;
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>([](int64_t) { return 60; });
  std::vector<std::string> runs;
  Ondrel::Subscription detected;
};

TEST_F(DailyActivityManagerTest, OnceARunOneFrameInAndTheStreakGrowsDayByDay) {
  Run("03/07/2024 18:05:09", 1);
  EXPECT_TRUE(runs.empty()) << "it waits one frame";
  // A run that ends before detection stores nothing, which is why the next run on the same date
  // still reports a first session.
  EXPECT_FALSE(Prefs::HasKey(DailyActivityManager::LastSessionKey));
  Run("03/07/2024 18:05:09", 100);
  EXPECT_EQ(runs, (std::vector<std::string>{"first 0"})) << "once per run";
  EXPECT_EQ(Prefs::GetString(DailyActivityManager::LastSessionKey), "03/07/2024 18:05:09");
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(Prefs::GetInt(DailyActivityManager::ConsecutiveDaysCountKey, -1), 0);
  EXPECT_EQ(Prefs::GetInt(DailyActivityManager::LastSessionUtcOffsetKey, -1), 60);

  runs.clear();
  for (const char* day : {"03/07/2024 22:00:00", "03/08/2024 09:00:00", "03/09/2024 09:00:00", "03/11/2024 09:00:00",
                          "03/11/2024 09:30:00"})
    Run(day);
  // From a count of 0 on 03/07, the same evening repeats 0, 03/08 gives 1 and 03/09 gives 2.
  // Skipping 03/10 resets the streak to 0 on 03/11, and the second run that day repeats it.
  EXPECT_EQ(runs, (std::vector<std::string>{"again 0", "first 1", "first 2", "first 0", "again 0"}));
}

TEST_F(DailyActivityManagerTest, AStoredValueOfAnotherTypeCountsAsUnreadable) {
  store.SetInt(DailyActivityManager::LastSessionKey, 7);
  store.SetString(DailyActivityManager::ConsecutiveDaysCountKey, "many");
  store.SetString(DailyActivityManager::LastSessionUtcOffsetKey, "east");
  Run("03/07/2024 10:00:00");
  EXPECT_EQ(runs, (std::vector<std::string>{"first 0"}));
  // The run replaces the value of the wrong type with readable text, so the next start has a
  // proper date to compare with.
  EXPECT_EQ(Prefs::GetString(DailyActivityManager::LastSessionKey), "03/07/2024 10:00:00");
}

}  // namespace
