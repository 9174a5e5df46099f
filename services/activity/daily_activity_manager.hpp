#pragma once
// Once per run of the game scene, one frame after its start, tells whether
// this is the player's first session of the day and how many days in a row
// before today the game was played (DailyActivityDetected, for analytics;
// the rule is in daily_activity.hpp), then stores the present moment.
// The entries live directly in the key-value store: "LastSession" (local
// time, "03/07/2024 18:05:09"), "ConsecutiveDaysCount" (int) and
// "LastSessionUtcOffset" (int, minutes of local time ahead of UTC).
#include <memory>

#include "engine/component.hpp"
#include "engine/routine.hpp"
#include "services/activity/local_clock.hpp"

class DailyActivityManager final : public engine::Behaviour<DailyActivityManager> {
 public:
  static constexpr const char* LastSessionKey = "LastSession";
  static constexpr const char* ConsecutiveDaysCountKey = "ConsecutiveDaysCount";
  static constexpr const char* LastSessionUtcOffsetKey = "LastSessionUtcOffset";

  explicit DailyActivityManager(std::shared_ptr<const LocalClock> localClock = SystemLocalClock::Shared())
      : clock(std::move(localClock)) {}

  // Reads the stored session, publishes DailyActivityDetected and stores now.
  void DetectDailyActivity();
  bool HasDetected() const { return detected; }

 protected:
  void Start() override;

 private:
  engine::Routine DetectAfterOneFrame();

  std::shared_ptr<const LocalClock> clock;
  bool detected = false;
};
