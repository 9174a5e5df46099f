/*
 * Turns each enumeration's values into their names for text output. The overloads are chosen by
 * argument type and share no state. Each returns a view of a string literal, so nothing is
 * allocated and the result stays valid for the whole run. A value that matches no enumerator comes
 * back as "?".
 */
#include "core/enums.hpp"

std::string_view ToString(SwipeDirection v) {
  switch (v) {
    case SwipeDirection::Left: return "Left";
    case SwipeDirection::Right: return "Right";
    case SwipeDirection::Up: return "Up";
    case SwipeDirection::Down: return "Down";
  }
  // Reached only by a number cast to the enum without a matching enumerator, such as 4. The switch
  // has no default, so a compiler can warn when a new enumerator lacks its case.
  return "?";
}

std::string_view ToString(SteerType v) {
  switch (v) {
    case SteerType::Normal: return "Normal";
    case SteerType::CloseCall: return "CloseCall";
    case SteerType::Slow: return "Slow";
  }
  return "?";
}

std::string_view ToString(LevelResult v) {
  switch (v) {
    case LevelResult::Failed: return "Failed";
    case LevelResult::Completed: return "Completed";
    case LevelResult::Exited: return "Exited";
  }
  return "?";
}

// The only enumerator is 1, so a zero-initialized AdType gives "?".
std::string_view ToString(AdType v) { return v == AdType::Rewarded ? "Rewarded" : "?"; }

std::string_view ToString(AdResult v) {
  switch (v) {
    case AdResult::NoConnection: return "NoConnection";
    case AdResult::NotReady: return "NotReady";
    case AdResult::Skipped: return "Skipped";
    case AdResult::Watched: return "Watched";
  }
  return "?";
}

std::string_view ToString(VibrationType v) {
  switch (v) {
    case VibrationType::Selection: return "Selection";
    case VibrationType::Success: return "Success";
    case VibrationType::Warning: return "Warning";
    case VibrationType::Failure: return "Failure";
    case VibrationType::LightImpact: return "LightImpact";
    case VibrationType::MediumImpact: return "MediumImpact";
    case VibrationType::HeavyImpact: return "HeavyImpact";
    // None is an enumerator of its own, 7 here, so it reads "None", while 8 would read "?".
    case VibrationType::None: return "None";
  }
  return "?";
}

std::string_view ToString(CollectibleType v) {
  switch (v) {
    case CollectibleType::None: return "None";
    case CollectibleType::RewardProgress: return "RewardProgress";
    case CollectibleType::Currency: return "Currency";
  }
  return "?";
}
