#include "content/collection/collection_settings.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "content/content_json.hpp"
#include "engine/resources.hpp"

namespace {
using nlohmann::json;

// A number member within [low, high] into out; an absent one leaves out as it is.
template <class T>
void Number(const json& doc, const char* field, double low, double high, T& out, std::string& problems) {
  float value = 0;
  if (!doc.contains(field)) return;
  if (!content::ReadFloat(doc, field, 0, value) || value < low || value > high) {
    problems += std::string(field) + ": not a number in range\n";
    return;
  }
  out = static_cast<T>(value);
}

void Colour(const json& doc, const char* field, engine::Color& out, std::string& problems) {
  auto it = doc.find(field);
  if (it == doc.end()) return;
  engine::Color value;
  if (!content::ReadColor(*it, value)) {
    problems += std::string(field) + ": not a colour \"#RRGGBBAA\"\n";
    return;
  }
  out = value;
}

void Vector(const json& doc, const char* field, engine::Vec3& out, std::string& problems) {
  auto it = doc.find(field);
  if (it == doc.end()) return;
  engine::Vec3 value;
  if (!content::ReadVec3(*it, value)) {
    problems += std::string(field) + ": not a list [x, y, z] of numbers\n";
    return;
  }
  out = value;
}
}  // namespace

std::string CollectionSettings::Load(const std::string& relativePath) {
  std::string text;
  if (!engine::Resources::ReadText(relativePath, text)) return relativePath + ": cannot be read\n";
  return Parse(text);
}

std::string CollectionSettings::Parse(const std::string& text) {
  const json doc = json::parse(text, nullptr, false);
  if (!doc.is_object()) return "collection settings: not a JSON object\n";
  std::string problems;
  Number(doc, "currencyCost", 0, 1e9, currencyCost, problems);
  Number(doc, "currencyGain", 0, 1e9, currencyGain, problems);
  Number(doc, "toastShowDuration", 0, 60, toastShowDuration, problems);
  const json preview = doc.value("preview", json::object());
  if (!preview.is_object()) return problems + "preview: not an object\n";
  Number(preview, "aspectRatio", 0.2, 5, aspectRatio, problems);
  Number(preview, "maxWidth", 16, 4096, maxWidth, problems);
  Number(preview, "framing", 0.05, 1, framing, problems);
  Number(preview, "fieldOfView", 1, 120, fieldOfView, problems);
  Vector(preview, "angles", angles, problems);
  Vector(preview, "stage", stage, problems);
  Colour(preview, "background", background, problems);
  return problems;
}
