#pragma once
// A hand-made level: its layout, an optional fixed difficulty and a script
// of spawns. With spawns, their count is the level's required progress.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources.hpp"

struct CustomCarSpawn {
  int LaneIndex = 0;     // into the spawner's lanes, largest world x first
  float Time = 0;        // seconds from the start of the plan
  bool ClearBeforeNextSpawn = false;  // hold spawning until the next pass
};

class CustomLevel : public engine::Asset {
 public:
  static constexpr const char* kTypeName = "CustomLevel";
  // Hand-made levels stand for the first levels of the game.
  static constexpr int kMaxLevelIndex = 100000;
  static std::unique_ptr<CustomLevel> FromJson(const nlohmann::json& doc, std::string& error);

  int LayoutIndex = 0;
  float DifficultyOverride = -1;  // 0 or more fixes the difficulty
  std::vector<CustomCarSpawn> CustomCarSpawns;
  // The level index this level stands for (the entry it fills in the list).
  int LevelIndex = 0;
};
