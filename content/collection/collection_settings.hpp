#pragma once
// The tunables of the random unlock, the gain-currency offer, the unlock
// toast and the rig that photographs the cars, read from
// assets/ui/collection/collection.json (the screens' looks are in
// assets/ui/layouts/collection.json). A missing file or a bad field keeps
// that field's default and is reported once.
#include <cstdint>
#include <string>

#include "engine/math.hpp"

struct CollectionSettings {
  int32_t currencyCost = 500;
  int32_t currencyGain = 100;
  float toastShowDuration = 3;
  // The rig: pictures of this shape and at most this wide, the car's
  // bounds filling `framing` of them, seen at `angles`
  // (pitch, yaw, roll in degrees) through a `fieldOfView` lens, on a stage
  // far from the road, over a background (transparent by default).
  float aspectRatio = 1.5f;
  int32_t maxWidth = 1280;
  float framing = 0.86f;
  float fieldOfView = 26;
  engine::Vec3 angles{24, 218, 0};
  engine::Vec3 stage{0, -400, 0};
  engine::Color background{1, 1, 1, 0};

  static constexpr const char* AssetPath = "ui/collection/collection.json";
  // Problems found, one per line; empty when the file was read whole.
  std::string Load(const std::string& relativePath = AssetPath);
  std::string Parse(const std::string& json);
};
