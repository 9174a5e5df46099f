/*
 * Overlays level loop tunables from JSON text onto the values the object already holds. Load
 * fetches the text and passes it to Parse, which checks each field by itself, so one bad entry is
 * reported while the others still take effect.
 */
#include "content/level_loop/level_loop_settings.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/json_reader.hpp"
#include "engine/resources.hpp"

namespace {
bool ReadNumber(const nlohmann::json& doc, const char* field, double low, double high, double& out,
                std::string& problems) {
  // An absent field also returns false but adds no problem, so leaving one out is allowed.
  auto it = doc.find(field);
  if (it == doc.end()) return false;
  // The type test must come first, since get<double>() throws on a value such as a string.
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < low || it->get<double>() > high) {
    problems += std::string(field) + ": not a number in range\n";
    return false;
  }
  out = it->get<double>();
  return true;
}
}  // namespace

std::string LevelLoopSettings::Load(const std::string& relativePath) {
  std::string text;
  if (!engine::Resources::ReadText(relativePath, text)) return relativePath + ": cannot be read\n";
  return Parse(text);
}

std::string LevelLoopSettings::Parse(const std::string& json) {
  nlohmann::json doc;
  engine::ReadJson(json, doc);  // a text that is no JSON (or nests too deep) reads as null
  if (!doc.is_object()) return "level loop settings: not a JSON object\n";
  std::string problems;
  double v = 0;
  if (ReadNumber(doc, "scoreToCurrencyMultiplier", 0, 1000, v, problems)) scoreToCurrencyMultiplier = static_cast<float>(v);
  // The 1e9 limit keeps the cast within int32_t; a fraction is cut off, so 250.9 becomes 250.
  if (ReadNumber(doc, "currencyRewardCount", 0, 1e9, v, problems)) currencyRewardCount = static_cast<int32_t>(v);
  if (ReadNumber(doc, "toastSeconds", 0, 60, v, problems)) toastSeconds = static_cast<float>(v);
  if (auto it = doc.find("scoreToRewardProgressMultiplierCurve"); it != doc.end()) {
    KeyframeCurve curve;
    std::string error;
    // Parsing into a local curve leaves the current one untouched on failure.
    if (KeyframeCurve::FromJson(*it, curve, error))
      scoreToRewardProgressMultiplier = std::move(curve);
    else
      problems += "scoreToRewardProgressMultiplierCurve: " + error + "\n";
  }
  return problems;
}
