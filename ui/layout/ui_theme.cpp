/*
 * Turns theme JSON into tables of named colours and sizes. Load reads the text and hands it to
 * Parse, which keeps the good entries and reports each bad one, so a single mistake does not cost
 * the rest of the theme. Layout values then pass through ResolveColor and ResolveSize, which look
 * names up in those tables and read other values as literals.
 */
#include "ui/layout/ui_theme.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/json_reader.hpp"
#include "engine/resources.hpp"
#include "ui/layout/ui_data_report.hpp"

namespace {
bool Finite(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }
}  // namespace

bool ParseColorValue(const nlohmann::json& value, engine::Color& out) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    return !text.empty() && text[0] == '#' && engine::Color::FromHex(text.c_str(), out);
  }
  if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
  // Alpha starts at 1, so a three-number array is opaque: [0.2, 0.5, 1] gives {0.2, 0.5, 1, 1}.
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < value.size(); ++i) {
    if (!Finite(value[i]) || value[i].get<double>() < 0 || value[i].get<double>() > 1) return false;
    c[i] = value[i].get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

UiTheme UiTheme::Load(const std::string& relativePath) {
  std::string text;
  if (!engine::Resources::ReadText(relativePath, text)) {
    UiDataReport::Problem(relativePath, "(file)", "cannot be read; the screens use visible defaults");
    UiTheme theme;
    theme.file = relativePath;
    return theme;
  }
  return Parse(text, relativePath);
}

UiTheme UiTheme::Parse(std::string_view json, std::string file) {
  UiTheme theme;
  // Set before parsing, because every report below names this file.
  theme.file = std::move(file);
  nlohmann::json doc;
  engine::ReadJson(json, doc);  // null when it is no JSON or nests too deep
  if (!doc.is_object()) {
    UiDataReport::Problem(theme.file, "(file)", "not a JSON object; the screens use visible defaults");
    return theme;
  }
  // An absent field keeps the default without a report; a bad one keeps it too, but is reported.
  if (auto it = doc.find("referenceResolution"); it != doc.end()) {
    if (it->is_array() && it->size() == 2 && Finite((*it)[0]) && Finite((*it)[1]) && (*it)[0].get<double>() >= 1 &&
        (*it)[1].get<double>() >= 1)
      theme.referenceResolution = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    else
      UiDataReport::Problem(theme.file, "referenceResolution", "not two positive numbers; 1080 x 1920 is used");
  }
  if (auto it = doc.find("colors"); it != doc.end() && it->is_object()) {
    for (const auto& [name, value] : it->items()) {
      engine::Color c;
      // Literals only: a theme colour cannot name another theme colour, since the table is still
      // being filled here.
      if (ParseColorValue(value, c))
        theme.colors[name] = c;
      else
        UiDataReport::Problem(theme.file, "colors." + name,
                              "not a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
    }
  }
  if (auto it = doc.find("sizes"); it != doc.end() && it->is_object()) {
    for (const auto& [name, value] : it->items()) {
      if (Finite(value))
        theme.sizes[name] = value.get<float>();
      else
        UiDataReport::Problem(theme.file, "sizes." + name, "not a number");
    }
  }
  return theme;
}

engine::Color UiTheme::Color(std::string_view name) const {
  if (auto it = colors.find(name); it != colors.end()) return it->second;
  UiDataReport::Problem(file, "colors." + std::string(name), "missing; magenta is used");
  return MissingColor;
}

float UiTheme::Size(std::string_view name) const {
  if (auto it = sizes.find(name); it != sizes.end()) return it->second;
  UiDataReport::Problem(file, "sizes." + std::string(name), "missing; 48 is used");
  return MissingSize;
}

// An unknown name still returns true: Color has already reported it against the theme and supplied
// magenta, so the caller does not report it again. An empty string falls through to
// ParseColorValue and gives false.
bool UiTheme::ResolveColor(const nlohmann::json& value, engine::Color& out) const {
  if (value.is_string() && !value.get_ref<const std::string&>().empty() &&
      value.get_ref<const std::string&>()[0] != '#') {
    out = Color(value.get_ref<const std::string&>());
    return true;
  }
  return ParseColorValue(value, out);
}

// Any string counts as a size name, even "12", which is looked up and not converted.
bool UiTheme::ResolveSize(const nlohmann::json& value, float& out) const {
  if (value.is_string()) {
    out = Size(value.get_ref<const std::string&>());
    return true;
  }
  if (!Finite(value)) return false;
  out = value.get<float>();
  return true;
}
