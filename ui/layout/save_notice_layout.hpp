#pragma once
// The notice that progress cannot be saved, on a canvas of its own over the
// screens and the end-of-level panels (under a full-screen ad), placed as
// assets/ui/save_notice.json says: the anchor and position on the safe area,
// the size, how long it stays and the canvas's sort order. A missing file
// or a bad field keeps that field's default and is reported.
#include <string>

#include "engine/math.hpp"
#include "engine/scene.hpp"

class SaveFailedNotice;

struct SaveNoticeSettings {
  engine::Vec2 anchor{0.5f, 1};
  engine::Vec2 position{0, -230};
  engine::Vec2 size{960, 150};
  float showSeconds = 4.5f;
  int sortOrder = 30;

  static constexpr const char* AssetPath = "ui/save_notice.json";
  // Problems found, one per line; empty when the file was read whole.
  std::string Parse(const std::string& json);
  std::string Load(const std::string& relativePath = AssetPath);
};

SaveFailedNotice& BuildSaveNotice(engine::Scene& scene);
