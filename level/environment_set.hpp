#pragma once
// The dressing of a layout: its road (one per layout index) and sets of
// interchangeable decoration pieces. The assets name their templates; the
// content layer builds the templates and resolves the names.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/game_object.hpp"
#include "engine/resources.hpp"

class RoadSet : public engine::Asset {
 public:
  static constexpr const char* kTypeName = "RoadSet";
  static std::unique_ptr<RoadSet> FromJson(const nlohmann::json& doc, std::string& error);
  std::vector<std::string> RoadNames;
  std::vector<const engine::GameObject*> Roads;  // road i belongs to layout i
};

class SegmentSet : public engine::Asset {
 public:
  static constexpr const char* kTypeName = "SegmentSet";
  static std::unique_ptr<SegmentSet> FromJson(const nlohmann::json& doc, std::string& error);
  std::vector<std::string> SegmentNames;
  std::vector<const engine::GameObject*> Segments;
};

class EnvironmentSet : public engine::Asset {
 public:
  static constexpr const char* kTypeName = "EnvironmentSet";
  static std::unique_ptr<EnvironmentSet> FromJson(const nlohmann::json& doc, std::string& error);
  std::string RoadSetName;
  std::vector<std::string> SegmentSetNames;
  const RoadSet* Roads = nullptr;
  std::vector<const SegmentSet*> SegmentSets;
};
