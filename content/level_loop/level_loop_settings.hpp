#pragma once
// The tunables of the end-of-level screens, read from
// assets/ui/level_loop/level_loop.json. A missing file or a bad field keeps
// that field's default and is reported once.
#include <cstdint>
#include <string>

#include "level/keyframe_curve.hpp"

struct LevelLoopSettings {
  float scoreToCurrencyMultiplier = 0.1f;
  // Reward progress points per score point, by the saved level index.
  KeyframeCurve scoreToRewardProgressMultiplier{{{0, 0.08f}, {10, 0.035f}, {40, 0.02f}}};
  int32_t currencyRewardCount = 250;
  // How long the ads toast is on screen: half to pop in, half to pop out.
  float toastSeconds = 2.4f;

  static constexpr const char* AssetPath = "ui/level_loop/level_loop.json";
  // Problems found, one per line; empty when the file was read whole.
  std::string Load(const std::string& relativePath = AssetPath);
  std::string Parse(const std::string& json);
};
