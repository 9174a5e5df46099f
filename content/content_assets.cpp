#include "content/content_assets.hpp"

#include "content/content_json.hpp"

namespace {
template <class T, class Fill>
std::unique_ptr<T> Parse(std::string& error, Fill fill) {
  try {
    auto asset = std::make_unique<T>();
    if (!fill(*asset)) return nullptr;
    return asset;
  } catch (const nlohmann::json::exception& ex) {
    error = ex.what();
    return nullptr;
  }
}

bool ReadCollectibleType(const std::string& text, CollectibleType& out) {
  if (text == "None") out = CollectibleType::None;
  else if (text == "RewardProgress") out = CollectibleType::RewardProgress;
  else if (text == "Currency") out = CollectibleType::Currency;
  else return false;
  return true;
}

bool ReadNames(const nlohmann::json& doc, const char* key, std::vector<std::string>& out) {
  for (const auto& n : doc.value(key, nlohmann::json::array())) {
    if (!n.is_string()) return false;
    out.push_back(n.get<std::string>());
  }
  return true;
}
}  // namespace

// Collectible ids come back from the save document with a capital first
// letter, so a car's name must start with one.
std::unique_ptr<CarTemplateAsset> CarTemplateAsset::FromJson(const nlohmann::json& doc, std::string& error) {
  return Parse<CarTemplateAsset>(error, [&](CarTemplateAsset& a) {
    a.CarName = doc.value("Name", std::string());
    if (a.CarName.empty() || a.CarName[0] < 'A' || a.CarName[0] > 'Z') {
      error = "a car template needs a \"Name\" that begins with a capital letter";
      return false;
    }
    if (!ReadCollectibleType(doc.value("CollectibleType", std::string("None")), a.Type)) {
      error = "\"CollectibleType\" is None, RewardProgress or Currency";
      return false;
    }
    a.Score = doc.value("Score", 50);
    if (a.Score < 0) {
      error = "\"Score\" must not be negative";
      return false;
    }
    a.Preview = doc.value("Preview", a.CarName);
    return content::ReadModel(doc.value("Body", nlohmann::json()), a.Body, error);
  });
}

float LayoutAsset::LaneX(size_t i) const {
  const float n = static_cast<float>(Lanes.size());
  return ((n - 1) * 0.5f - static_cast<float>(i)) * LaneWidth;
}

std::unique_ptr<LayoutAsset> LayoutAsset::FromJson(const nlohmann::json& doc, std::string& error) {
  return Parse<LayoutAsset>(error, [&](LayoutAsset& a) {
    a.UnlockedAtLevel = doc.value("UnlockedAtLevel", 0);
    if (!content::ReadFloat(doc, "LaneWidth", 2.5f, a.LaneWidth) || !content::ReadFloat(doc, "SpawnZ", -22, a.SpawnZ) ||
        !content::ReadFloat(doc, "ClosedEndZ", 8, a.ClosedEndZ) ||
        !content::ReadFloat(doc, "NewCarControlDelay", 0, a.NewCarControlDelay) ||
        !content::ReadFloat(doc, "SteerableChanceScale", 1, a.SteerableChanceScale) ||
        !content::ReadFloat(doc, "DifficultyScale", 1, a.DifficultyScale) || a.LaneWidth <= 0 ||
        a.ClosedEndZ <= a.SpawnZ || a.NewCarControlDelay < 0 || a.SteerableChanceScale < 0 || a.DifficultyScale < 0) {
      error = "\"LaneWidth\" must be positive, \"ClosedEndZ\" beyond \"SpawnZ\", and \"NewCarControlDelay\", "
              "\"SteerableChanceScale\" and \"DifficultyScale\" not negative";
      return false;
    }
    bool hasOpen = false;
    for (const auto& l : doc.value("Lanes", nlohmann::json::array())) {
      LaneDescription lane;
      lane.Closure = l.is_object() ? l.value("Closed", std::string()) : std::string();
      if (!lane.Closure.empty() && lane.Closure != "Barrier" && lane.Closure != "Cones") {
        error = "a lane's \"Closed\" is \"Barrier\" or \"Cones\"";
        return false;
      }
      hasOpen = hasOpen || lane.Closure.empty();
      a.Lanes.push_back(lane);
    }
    if (a.Lanes.empty() || !hasOpen) {
      error = "a layout needs \"Lanes\" with at least one open lane";
      return false;
    }
    for (const auto& s : doc.value("SegmentSlots", nlohmann::json::array())) {
      SegmentSlotDescription slot;
      if (!s.is_object() || !content::ReadVec3(s.value("Position", nlohmann::json()), slot.Position)) {
        error = "a segment slot needs a \"Position\" [x, y, z]";
        return false;
      }
      slot.SegmentSetIndex = s.value("SegmentSet", 0);
      a.SegmentSlots.push_back(slot);
    }
    return true;
  });
}

std::unique_ptr<RoadAsset> RoadAsset::FromJson(const nlohmann::json& doc, std::string& error) {
  return Parse<RoadAsset>(error, [&](RoadAsset& a) {
    a.LaneCount = doc.value("Lanes", 3);
    for (const auto& c : doc.value("ClosedLanes", nlohmann::json::array())) a.ClosedLanes.push_back(c.get<int>());
    const bool numbers = content::ReadFloat(doc, "LaneWidth", 2.5f, a.LaneWidth) &&
                         content::ReadFloat(doc, "StartZ", -30, a.StartZ) && content::ReadFloat(doc, "EndZ", 70, a.EndZ) &&
                         content::ReadFloat(doc, "PassViewportHeight", 0.06f, a.PassViewportHeight) &&
                         content::ReadFloat(doc, "DespawnBeyondView", 8, a.DespawnBeyondView) &&
                         content::ReadFloat(doc, "ClosedEndZ", 8, a.ClosedEndZ);
    if (!numbers || a.LaneCount < 1 || a.LaneWidth <= 0 || !(a.StartZ < a.ClosedEndZ && a.ClosedEndZ < a.EndZ) ||
        !(a.PassViewportHeight >= 0 && a.PassViewportHeight < 0.5f) || a.DespawnBeyondView < 0) {
      error = "a road needs StartZ < ClosedEndZ < EndZ, a positive width, at least one lane, a PassViewportHeight "
              "from 0 to 0.5 and a DespawnBeyondView of 0 or more";
      return false;
    }
    return true;
  });
}

std::unique_ptr<SegmentAsset> SegmentAsset::FromJson(const nlohmann::json& doc, std::string& error) {
  return Parse<SegmentAsset>(error,
                             [&](SegmentAsset& a) { return content::ReadModel(doc.value("Model", nlohmann::json()), a.Model, error); });
}

std::unique_ptr<LevelSettingsAsset> LevelSettingsAsset::FromJson(const nlohmann::json& doc, std::string& error) {
  return Parse<LevelSettingsAsset>(error, [&](LevelSettingsAsset& a) {
    if (!KeyframeCurve::FromJson(doc.value("RequiredProgressCurve", nlohmann::json()), a.RequiredProgressCurve, error) ||
        !KeyframeCurve::FromJson(doc.value("DifficultyCurve", nlohmann::json()), a.DifficultyCurve, error))
      return false;
    const bool numbers = content::ReadFloat(doc, "MarginMin", 0.5f, a.MarginMin) &&
                         content::ReadFloat(doc, "MarginMax", 10, a.MarginMax) &&
                         content::ReadFloat(doc, "SteerZMin", -5, a.SteerZMin) &&
                         content::ReadFloat(doc, "SteerZMax", 6.5f, a.SteerZMax) &&
                         content::ReadFloat(doc, "SteerableProbabilityC", 0.1f, a.SteerableProbabilityC) &&
                         content::ReadFloat(doc, "SteerableProbabilityCAtTop", a.SteerableProbabilityC,
                                            a.SteerableProbabilityCAtTop) &&
                         content::ReadFloat(doc, "CloseCallMultiplier", 4, a.CloseCallMultiplier) &&
                         content::ReadFloat(doc, "PassMultiplier", 1, a.PassMultiplier) &&
                         content::ReadFloat(doc, "LevelFinishedDelay", 0.5f, a.LevelFinishedDelay);
    if (!numbers || a.MarginMin < 0 || a.MarginMax < a.MarginMin || a.SteerZMax < a.SteerZMin || a.LevelFinishedDelay < 0) {
      error = "level settings need 0 <= MarginMin <= MarginMax, SteerZMin <= SteerZMax and a delay of 0 or more";
      return false;
    }
    if (!ReadNames(doc, "Layouts", a.Layouts) || !ReadNames(doc, "EnvironmentSets", a.EnvironmentSets) || a.Layouts.empty()) {
      error = "\"Layouts\" (not empty) and \"EnvironmentSets\" are lists of asset names";
      return false;
    }
    return true;
  });
}
