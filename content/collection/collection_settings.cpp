#include "content/collection/collection_settings.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "content/content_json.hpp"
#include "engine/json_reader.hpp"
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

// A member read by `read` into out; an absent one leaves out as it is, a bad
// one is reported as not being `what`.
template <class T, class Reader>
void Member(const json& doc, const char* field, Reader read, const char* what, T& out, std::string& problems) {
  auto it = doc.find(field);
  if (it == doc.end()) return;
  T value{};
  if (!read(*it, value)) {
    problems += std::string(field) + ": not " + what + "\n";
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
  json doc;
  engine::ReadJson(text, doc);  // no JSON (or nesting too deep) reads as null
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
  Member(preview, "angles", content::ReadVec3, "a list [x, y, z] of numbers", angles, problems);
  Member(preview, "stage", content::ReadVec3, "a list [x, y, z] of numbers", stage, problems);
  Member(preview, "background", content::ReadColor, "a colour \"#RRGGBBAA\"", background, problems);
  return problems;
}
