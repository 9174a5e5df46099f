/*
 * Fixes the numbers behind the enumerations and declares one name lookup for each. The explicit
 * int32_t base lets a variable hold any 32-bit number, so a cast from a stored integer is well
 * defined even when no enumerator matches it.
 */
#pragma once
// Enumerations that travel in events, with their stored values.
#include <cstdint>
#include <string_view>

enum class SwipeDirection : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };
enum class SteerType : int32_t { Normal = 0, CloseCall = 1, Slow = 2 };
enum class LevelResult : int32_t { Failed = 0, Completed = 1, Exited = 2 };
enum class AdType : int32_t { Rewarded = 1 };
enum class AdResult : int32_t { NoConnection = 0, NotReady = 1, Skipped = 2, Watched = 3 };
enum class VibrationType : int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  // None comes last here, so a zero-initialized VibrationType is Selection; in CollectibleType
  // zero is None.
  None = 7,
};
enum class CollectibleType : int32_t { None = 0, RewardProgress = 1, Currency = 2 };

std::string_view ToString(SwipeDirection v);
std::string_view ToString(SteerType v);
std::string_view ToString(LevelResult v);
std::string_view ToString(AdType v);
std::string_view ToString(AdResult v);
std::string_view ToString(VibrationType v);
std::string_view ToString(CollectibleType v);
