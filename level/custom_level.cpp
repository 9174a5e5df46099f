/*
 * Builds a CustomLevel from JSON, or returns null with a message in error. The bounded fields are
 * read first and then the spawns one by one through ReadSpawn, so the first bad entry rejects the
 * whole level.
 */
#include "level/custom_level.hpp"

#include <cmath>

#include "engine/json_fields.hpp"

namespace {
bool ReadSpawn(const nlohmann::json& j, CustomCarSpawn& out, std::string& error) {
  if (!j.is_object() || !j.contains("LaneIndex") || !j["LaneIndex"].is_number_integer() || !j.contains("Time") ||
      !j["Time"].is_number()) {
    error = "a custom spawn needs an integer \"LaneIndex\" and a number \"Time\"";
    return false;
  }
  out.LaneIndex = j["LaneIndex"].get<int>();
  out.Time = j["Time"].get<float>();
  out.ClearBeforeNextSpawn = j.value("ClearBeforeNextSpawn", false);
  // The finite check catches a number too large for a float, such as 1e39, which the conversion
  // turns into infinity.
  if (out.LaneIndex < 0 || !std::isfinite(out.Time) || out.Time < 0) {
    error = "a custom spawn's lane index and time must not be negative";
    return false;
  }
  return true;
}
}  // namespace

std::unique_ptr<CustomLevel> CustomLevel::FromJson(const nlohmann::json& doc, std::string& error) {
  // Reading a value of the wrong type throws, for example a string as "ClearBeforeNextSpawn"; the
  // handler below turns that into an ordinary error.
  try {
    auto level = std::make_unique<CustomLevel>();
    // Indices are bounded: the content sizes a table by the level index.
    engine::JsonFields fields(doc, error);
    fields.Int("LevelIndex", -1, -1, kMaxLevelIndex, level->LevelIndex)
        .Int("LayoutIndex", 0, 0, kMaxLevelIndex, level->LayoutIndex)
        .Float("DifficultyOverride", -1.0f, -1e6f, 1e6f, level->DifficultyOverride);
    if (!fields.Ok()) return nullptr;
    if (level->LevelIndex < 0) {
      error = "a custom level needs a \"LevelIndex\" of 0 or more";
      return nullptr;
    }
    // Equal times pass: 1, 1, 2.5 is accepted, while 1, 2.5, 2 fails at the third entry.
    float lastTime = 0;
    for (const auto& s : doc.value("CustomCarSpawns", nlohmann::json::array())) {
      CustomCarSpawn spawn;
      if (!ReadSpawn(s, spawn, error)) return nullptr;
      // The spawner only waits for an entry's time, in list order.
      if (spawn.Time < lastTime) {
        error = "custom spawns must be listed in time order";
        return nullptr;
      }
      lastTime = spawn.Time;
      level->CustomCarSpawns.push_back(spawn);
    }
    return level;
  } catch (const nlohmann::json::exception& ex) {
    error = ex.what();
    return nullptr;
  }
}
