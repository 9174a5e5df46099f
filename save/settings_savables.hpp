#pragma once
// The player's settings and developer options, kept in GameSettings::Default().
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
