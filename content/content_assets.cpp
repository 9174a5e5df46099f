/*
 * Turns JSON documents into the assets for cars, layouts, roads, roadside pieces and level
 * settings. Each FromJson hands Parse a function that fills a fresh asset: JsonFields reads
 * members with their defaults and ranges, and only once Ok holds are the values compared with one
 * another. A refused document gives a null pointer and a message in error, so a half-filled asset
 * never reaches the caller.
 */
#include "content/content_assets.hpp"

#include <cstdio>

#include "content/content_json.hpp"
#include "engine/json_fields.hpp"

namespace {
// Hands the asset over only when fill returns true; on false, fill has to have set error itself.
// Exceptions of the JSON library, such as a member of the wrong type, end here as an ordinary
// refusal, so the fill functions need no try of their own.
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

}  // namespace

// Collectible ids come back from the save document with a capital first
// letter, so a car's name must start with one.
std::unique_ptr<CarTemplateAsset> CarTemplateAsset::FromJson(const nlohmann::json& doc, std::string& error) {
  return Parse<CarTemplateAsset>(error, [&](CarTemplateAsset& a) {
    std::string type;
    engine::JsonFields f(doc, error);
    f.String("Name", "", a.CarName)
        .String("CollectibleType", "None", type)
        .Int("Score", 50, 0, ContentLimits::kMaxScore, a.Score);
    if (!f.Ok()) return false;
    // Only the plain letters A to Z count, so a digit or an accented capital is refused, and the
    // length limit counts bytes.
    if (a.CarName.empty() || a.CarName[0] < 'A' || a.CarName[0] > 'Z' ||
        a.CarName.size() > ContentLimits::kMaxNameLength) {
      error = "a car template needs a \"Name\" that begins with a capital letter (at most " +
              std::to_string(ContentLimits::kMaxNameLength) + " characters)";
      return false;
    }
    if (!ReadCollectibleType(type, a.Type)) {
      error = "\"CollectibleType\" is None, RewardProgress or Currency";
      return false;
    }
    // Read only now because its default is the car's name, which has to be accepted first; the
    // second Ok covers this one member.
    f.String("Preview", a.CarName, a.Preview);
    if (!f.Ok()) return false;
    // An absent "Body" arrives as null, which ReadModel refuses because it is no object, so a car
    // needs a body.
    if (!content::ReadModel(doc.value("Body", nlohmann::json()), a.Body, error, {ContentLimits::kCarExtent})) {
      error = "\"Body\": " + error;
      return false;
    }
    return true;
  });
}

// Centres the lanes on x = 0 with lane 0 at the largest x: three lanes 2.5 wide lie at 2.5, 0 and
// -2.5, two at 1.25 and -1.25. Count and index become floats first, as an unsigned difference
// would wrap on the negative side.
float LayoutAsset::LaneX(size_t i) const {
  const float n = static_cast<float>(Lanes.size());
  return ((n - 1) * 0.5f - static_cast<float>(i)) * LaneWidth;
}

std::unique_ptr<LayoutAsset> LayoutAsset::FromJson(const nlohmann::json& doc, std::string& error) {
  return Parse<LayoutAsset>(error, [&](LayoutAsset& a) {
    constexpr float w = ContentLimits::kWorld;
    engine::JsonFields f(doc, error);
    f.Int("UnlockedAtLevel", 0, 0, ContentLimits::kMaxLevelIndex, a.UnlockedAtLevel)
        .Float("LaneWidth", 2.5f, ContentLimits::kMinLaneWidth, ContentLimits::kMaxLaneWidth, a.LaneWidth)
        .Float("SpawnZ", -22, -w, w, a.SpawnZ)
        .Float("ClosedEndZ", 8, -w, w, a.ClosedEndZ)
        .Float("NewCarControlDelay", 0, 0, 10, a.NewCarControlDelay)
        .Float("SteerableChanceScale", 1, 0, 10, a.SteerableChanceScale)
        .Float("DifficultyScale", 1, 0, 10, a.DifficultyScale);
    if (!f.Ok()) return false;
    if (a.ClosedEndZ <= a.SpawnZ) return f.Fail("\"ClosedEndZ\" must lie beyond \"SpawnZ\"");
    const nlohmann::json* lanes = f.Member("Lanes");
    if (!lanes || !lanes->is_array() || lanes->empty() || lanes->size() > ContentLimits::kMaxLanes)
      return f.Fail("\"Lanes\" must list 1 to " + std::to_string(ContentLimits::kMaxLanes) + " lanes");
    bool hasOpen = false;
    for (const auto& l : *lanes) {
      LaneDescription lane;
      // A lane that is no object, or has no "Closed", counts as open; a "Closed" that is no string
      // throws, which Parse turns into an error.
      lane.Closure = l.is_object() ? l.value("Closed", std::string()) : std::string();
      if (!lane.Closure.empty() && lane.Closure != "Barrier" && lane.Closure != "Cones")
        return f.Fail("a lane's \"Closed\" is \"Barrier\" or \"Cones\"");
      hasOpen = hasOpen || lane.Closure.empty();
      a.Lanes.push_back(lane);
    }
    if (!hasOpen) return f.Fail("\"Lanes\" needs at least one open lane");
    const nlohmann::json* slots = f.Member("SegmentSlots");
    if (slots && (!slots->is_array() || slots->size() > ContentLimits::kMaxSlots))
      return f.Fail("\"SegmentSlots\" must list at most " + std::to_string(ContentLimits::kMaxSlots) + " slots");
    for (const auto& s : slots ? *slots : nlohmann::json::array()) {
      SegmentSlotDescription slot;
      engine::JsonFields sf(s, error);
      sf.Vec3("Position", {0, 0, 0}, -w, w, slot.Position)
          .Int("SegmentSet", 0, 0, ContentLimits::kMaxSlots, slot.SegmentSetIndex);
      // Vec3 takes the default for an absent "Position", so its presence is tested separately. In
      // that case error gets its text first and then the prefix, giving: a segment slot's
      // "Position" is missing.
      if (!sf.Ok() || !s.contains("Position")) {
        if (sf.Ok()) error = "\"Position\" is missing";
        error = "a segment slot's " + error;
        return false;
      }
      a.SegmentSlots.push_back(slot);
    }
    return true;
  });
}

std::unique_ptr<RoadAsset> RoadAsset::FromJson(const nlohmann::json& doc, std::string& error) {
  return Parse<RoadAsset>(error, [&](RoadAsset& a) {
    constexpr float w = ContentLimits::kWorld;
    engine::JsonFields f(doc, error);
    f.Int("Lanes", 3, 1, static_cast<int>(ContentLimits::kMaxLanes), a.LaneCount)
        .Float("LaneWidth", 2.5f, ContentLimits::kMinLaneWidth, ContentLimits::kMaxLaneWidth, a.LaneWidth)
        .Float("StartZ", -30, -w, w, a.StartZ)
        .Float("EndZ", 70, -w, w, a.EndZ)
        .Float("PassViewportHeight", 0.06f, 0, 0.5f, a.PassViewportHeight)
        .Float("DespawnBeyondView", 8, 0, w, a.DespawnBeyondView)
        .Float("ClosedEndZ", 8, -w, w, a.ClosedEndZ);
    if (!f.Ok()) return false;
    if (!(a.StartZ < a.EndZ)) return f.Fail("a road needs \"StartZ\" < \"EndZ\"");
    if (a.ClosedEndZ < a.StartZ || a.ClosedEndZ > a.EndZ)
      return f.Fail("\"ClosedEndZ\" must lie on the road, from \"StartZ\" to \"EndZ\"");
    const nlohmann::json* closed = f.Member("ClosedLanes");
    if (closed && !closed->is_array()) return f.Fail("\"ClosedLanes\" must be a list of lane positions");
    for (const auto& c : closed ? *closed : nlohmann::json::array()) {
      // The integer test comes first because get would cut 1.5 down to 1. The comparison is made
      // in 64 bits before narrowing, as 4294967296 would become 0 in an int and pass for a lane.
      // Three lanes accept 0, 1 and 2.
      if (!c.is_number_integer() || c.get<int64_t>() < 0 || c.get<int64_t>() >= a.LaneCount)
        return f.Fail("\"ClosedLanes\" must name lane positions from 0 to " + std::to_string(a.LaneCount - 1) +
                      ", not " + engine::JsonValueText(c));
      a.ClosedLanes.push_back(c.get<int>());
    }
    return true;
  });
}

std::unique_ptr<SegmentAsset> SegmentAsset::FromJson(const nlohmann::json& doc, std::string& error) {
  return Parse<SegmentAsset>(error, [&](SegmentAsset& a) {
    // As with a car's body, an absent model is refused, but parts may reach 40 units here instead
    // of 4.
    if (content::ReadModel(doc.value("Model", nlohmann::json()), a.Model, error, {ContentLimits::kPropExtent}))
      return true;
    error = "\"Model\": " + error;
    return false;
  });
}

namespace {
// A curve whose every value lies from low to high.
bool ReadCurve(const nlohmann::json& doc, const char* key, float low, float high, KeyframeCurve& out,
               std::string& error) {
  // An absent curve is passed on as null, which leaves it to KeyframeCurve::FromJson to accept or
  // refuse it.
  auto it = doc.find(key);
  if (!KeyframeCurve::FromJson(it == doc.end() ? nlohmann::json() : *it, out, error)) {
    error = "\"" + std::string(key) + "\": " + error;
    return false;
  }
  if (out.Keys().size() > ContentLimits::kMaxCurveKeys) {
    error = "\"" + std::string(key) + "\" must have at most " + std::to_string(ContentLimits::kMaxCurveKeys) + " keys";
    return false;
  }
  for (const KeyframeCurve::Key& k : out.Keys())
    if (k.value < low || k.value > high) {
      char range[64];
      std::snprintf(range, sizeof range, "%g to %g", low, high);
      error = "\"" + std::string(key) + "\" values must lie from " + range;
      return false;
    }
  return true;
}
}  // namespace

std::unique_ptr<LevelSettingsAsset> LevelSettingsAsset::FromJson(const nlohmann::json& doc, std::string& error) {
  return Parse<LevelSettingsAsset>(error, [&](LevelSettingsAsset& a) {
    // The first bad curve ends the reading, so error keeps the message that belongs to it.
    if (!ReadCurve(doc, "RequiredProgressCurve", 1, ContentLimits::kMaxRequiredPasses, a.RequiredProgressCurve,
                   error) ||
        !ReadCurve(doc, "DifficultyCurve", -100, 100, a.DifficultyCurve, error))
      return false;
    constexpr float w = ContentLimits::kWorld;
    engine::JsonFields f(doc, error);
    // SteerableProbabilityCAtTop takes the value just read for SteerableProbabilityC as its
    // default, so the order of these two calls matters: a file that gives 0.2 for the first and
    // omits the second gets 0.2 for both.
    f.Float("MarginMin", 0.5f, 0, w, a.MarginMin)
        .Float("MarginMax", 10, 0, w, a.MarginMax)
        .Float("SteerZMin", -5, -w, w, a.SteerZMin)
        .Float("SteerZMax", 6.5f, -w, w, a.SteerZMax)
        .Float("SteerableProbabilityC", 0.1f, 0, 1, a.SteerableProbabilityC)
        .Float("SteerableProbabilityCAtTop", a.SteerableProbabilityC, 0, 1, a.SteerableProbabilityCAtTop)
        .Float("CloseCallMultiplier", 4, 0, 1000, a.CloseCallMultiplier)
        .Float("PassMultiplier", 1, 0, 1000, a.PassMultiplier)
        .Float("LevelFinishedDelay", 0.5f, 0, 60, a.LevelFinishedDelay)
        .Strings("Layouts", ContentLimits::kMaxSlots, a.Layouts)
        .Strings("EnvironmentSets", ContentLimits::kMaxSlots, a.EnvironmentSets);
    if (!f.Ok()) return false;
    if (a.MarginMax < a.MarginMin) return f.Fail("\"MarginMax\" must not be below \"MarginMin\"");
    if (a.SteerZMax < a.SteerZMin) return f.Fail("\"SteerZMax\" must not be below \"SteerZMin\"");
    // An empty "EnvironmentSets" is accepted, because GameContent::CompleteRoads makes an
    // environment of its own when it finds none.
    if (a.Layouts.empty()) return f.Fail("\"Layouts\" must name at least one layout");
    return true;
  });
}
