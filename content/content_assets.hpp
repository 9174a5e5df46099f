#pragma once
// The content files that describe templates and settings. Each is a JSON
// asset with a "type"; a malformed one is reported and skipped by the
// resource loader, and the game goes on with what is left.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/low_poly_model.hpp"
#include "core/enums.hpp"
#include "engine/resources.hpp"
#include "level/keyframe_curve.hpp"

// What a sound content file stays within. A value beyond these is refused
// with a message naming the file and the field: the limits keep a damaged
// file from sizing a road of a billion units or a table of a billion levels.
namespace ContentLimits {
inline constexpr float kWorld = 500;  // every position and distance of the road, in units
inline constexpr size_t kMaxLanes = 8;
inline constexpr float kMinLaneWidth = 0.5f;
inline constexpr float kMaxLaneWidth = 10;
inline constexpr float kCarExtent = 4;    // a car's body reaches at most this far from its origin
inline constexpr float kPropExtent = 40;  // a roadside piece likewise
inline constexpr size_t kMaxSlots = 256;  // segment slots of a layout; names in a list
inline constexpr int kMaxLevelIndex = 100000;
inline constexpr float kMaxRequiredPasses = 10000;
inline constexpr size_t kMaxCurveKeys = 1000;
inline constexpr int kMaxScore = 1000000;
inline constexpr size_t kMaxNameLength = 64;
}  // namespace ContentLimits

// A car: its body model, length comes from the model; how it is earned and what it scores.
class CarTemplateAsset : public engine::Asset {
 public:
  static constexpr const char* kTypeName = "CarTemplate";
  static std::unique_ptr<CarTemplateAsset> FromJson(const nlohmann::json& doc, std::string& error);
  std::string CarName;  // the template's name and so the collectible's id
  CollectibleType Type = CollectibleType::None;
  int Score = 50;
  std::string Preview;
  ModelDescription Body;
};

struct LaneDescription {
  std::string Closure;  // empty for an open lane, else "Barrier" or "Cones"
};

struct SegmentSlotDescription {
  engine::Vec3 Position{};
  int SegmentSetIndex = 0;
};

// Lanes side by side along x, given from the largest x to the smallest.
class LayoutAsset : public engine::Asset {
 public:
  static constexpr const char* kTypeName = "LayoutTemplate";
  static std::unique_ptr<LayoutAsset> FromJson(const nlohmann::json& doc, std::string& error);
  int UnlockedAtLevel = 0;
  float LaneWidth = 2.5f;
  float SpawnZ = -22;
  float ClosedEndZ = 8;
  float NewCarControlDelay = 0;  // seconds before a car new on the road answers a swipe
  float SteerableChanceScale = 1;
  float DifficultyScale = 1;
  std::vector<LaneDescription> Lanes;
  std::vector<SegmentSlotDescription> SegmentSlots;
  float LaneX(size_t i) const;
};

// A road surface for a number of lanes, with the pass and despawn triggers.
// The triggers are placed from the camera: a car passes when its front is
// drawn PassViewportHeight (a share of the screen height) above the bottom
// edge, so that the pass and its pop-up are seen, and is removed once the
// whole car is DespawnBeyondView units past the bottom edge.
class RoadAsset : public engine::Asset {
 public:
  static constexpr const char* kTypeName = "RoadTemplate";
  static std::unique_ptr<RoadAsset> FromJson(const nlohmann::json& doc, std::string& error);
  int LaneCount = 3;
  float LaneWidth = 2.5f;
  float StartZ = -30;
  float EndZ = 70;
  float PassViewportHeight = 0.06f;
  float DespawnBeyondView = 8;
  std::vector<int> ClosedLanes;  // lane positions (largest x first) whose markings end at the closure
  float ClosedEndZ = 8;
};

class SegmentAsset : public engine::Asset {
 public:
  static constexpr const char* kTypeName = "SegmentTemplate";
  static std::unique_ptr<SegmentAsset> FromJson(const nlohmann::json& doc, std::string& error);
  ModelDescription Model;
};

// The level spawner's and the scoring's authored settings.
class LevelSettingsAsset : public engine::Asset {
 public:
  static constexpr const char* kTypeName = "LevelSettings";
  static std::unique_ptr<LevelSettingsAsset> FromJson(const nlohmann::json& doc, std::string& error);
  KeyframeCurve RequiredProgressCurve;
  KeyframeCurve DifficultyCurve;
  float MarginMin = 0.5f, MarginMax = 10;
  float SteerZMin = -5, SteerZMax = 6.5f;
  float SteerableProbabilityC = 0.1f;
  float SteerableProbabilityCAtTop = 0.1f;  // at difficulty 1; SteerableProbabilityC when not given
  float CloseCallMultiplier = 4;
  float PassMultiplier = 1;
  float LevelFinishedDelay = 0.5f;
  std::vector<std::string> Layouts;
  std::vector<std::string> EnvironmentSets;
};
