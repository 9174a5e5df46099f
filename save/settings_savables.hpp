#pragma once
// The player's settings and developer options, kept in GameSettings::Default().
#include <cstdint>
#include <string>
#include <string_view>

#include "save/single_value_savable.hpp"

// Sound effects on.
class AudioSettingSavable final : public SingleValueSavable<bool> {
 public:
  static constexpr std::string_view kTypeName = "AudioSettingSavable";
  std::string_view TypeName() const override { return kTypeName; }

 protected:
  bool DefaultValue() const override { return true; }
};

// Music on.
class MusicSettingSavable final : public SingleValueSavable<bool> {
 public:
  static constexpr std::string_view kTypeName = "MusicSettingSavable";
  std::string_view TypeName() const override { return kTypeName; }

 protected:
  bool DefaultValue() const override { return true; }
};

// Haptic feedback on.
class VibrationsSettingSavable final : public SingleValueSavable<bool> {
 public:
  static constexpr std::string_view kTypeName = "VibrationsSettingSavable";
  std::string_view TypeName() const override { return kTypeName; }

 protected:
  bool DefaultValue() const override { return true; }
};

// Developer tools shown.
class DeveloperModeSavable final : public SingleValueSavable<bool> {
 public:
  static constexpr std::string_view kTypeName = "DeveloperModeSavable";
  std::string_view TypeName() const override { return kTypeName; }
};

// Advertisements are simulated inside the game instead of requested from the
// ad network (a developer option).
class FakeAdsSavable final : public SingleValueSavable<bool> {
 public:
  static constexpr std::string_view kTypeName = "FakeAdsSavable";
  std::string_view TypeName() const override { return kTypeName; }
};

// The name of the colour scheme of the cars and markers; empty (or a name
// the game does not know) is the game's own look.
class ColorSchemeSavable final : public SingleValueSavable<std::string> {
 public:
  static constexpr std::string_view kTypeName = "ColorSchemeSavable";
  std::string_view TypeName() const override { return kTypeName; }
};

// Reduced motion: kFollowDevice (the default) takes the device's or
// browser's preference; the player's choice in the settings stores
// kReduced or kFull, which then holds whatever the device prefers. Any
// other number reads as kFollowDevice.
class ReducedMotionSavable final : public SingleValueSavable<int32_t> {
 public:
  static constexpr std::string_view kTypeName = "ReducedMotionSavable";
  static constexpr int32_t kFollowDevice = 0;
  static constexpr int32_t kReduced = 1;
  static constexpr int32_t kFull = 2;
  std::string_view TypeName() const override { return kTypeName; }

  // Whether motion is reduced, for a stored value and the device's wish.
  static constexpr bool IsReduced(int32_t stored, bool devicePrefersReduced) {
    if (stored == kReduced) return true;
    if (stored == kFull) return false;
    return devicePrefersReduced;
  }
};
