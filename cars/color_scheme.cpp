/*
 * Turns the colour scheme asset into a checked set and answers which scheme is in use. FromJson
 * reads each entry through ReadScheme and gives up at the first error. Resolve must run before the
 * palette pointers are used, since reading fills in only their names.
 */
#include "cars/color_scheme.hpp"

#include "cars/color_palette.hpp"
#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"

namespace {

// An empty text is refused like a missing one, and `out` is written only on success.
bool ReadText(const nlohmann::json& entry, const char* field, std::string& out, std::string& error) {
  auto it = entry.find(field);
  if (it == entry.end() || !it->is_string() || it->get<std::string>().empty()) {
    error = std::string("a colour scheme needs \"") + field + "\", a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// A field left out keeps the colour `out` already holds, the default of ColorScheme; one that is
// present but malformed is an error.
bool ReadColor(const nlohmann::json& entry, const char* field, engine::Color& out, std::string& error) {
  auto it = entry.find(field);
  if (it == entry.end()) return true;  // the default colour
  if (!it->is_string() || !engine::Color::FromHex(it->get<std::string>().c_str(), out)) {
    error = std::string("a colour scheme's \"") + field + "\" is a string \"#RRGGBB\" or \"#RRGGBBAA\"";
    return false;
  }
  return true;
}

bool ReadScheme(const nlohmann::json& entry, ColorScheme& s, std::string& error) {
  if (!entry.is_object()) {
    error = "each colour scheme is an object";
    return false;
  }
  if (!ReadText(entry, "Name", s.Name, error) || !ReadText(entry, "Title", s.Title, error) ||
      !ReadText(entry, "Steerable", s.SteerablePaletteName, error) ||
      !ReadText(entry, "Traffic", s.TrafficPaletteName, error))
    return false;
  if (!ReadColor(entry, "Indicator", s.Indicator, error) ||
      !ReadColor(entry, "PremiumIndicator", s.PremiumIndicator, error) ||
      !ReadColor(entry, "SteeringMarker", s.SteeringMarker, error) ||
      !ReadColor(entry, "CloseCallMarker", s.CloseCallMarker, error))
    return false;
  // Optional, and the texts are taken as they are, with no check against a list of known kinds.
  if (auto it = entry.find("SafeFor"); it != entry.end()) {
    if (!it->is_array()) {
      error = "a colour scheme's \"SafeFor\" is a list of texts";
      return false;
    }
    for (const auto& kind : *it) {
      if (!kind.is_string()) {
        error = "a colour scheme's \"SafeFor\" is a list of texts";
        return false;
      }
      s.SafeFor.push_back(kind.get<std::string>());
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<ColorSchemeSet> ColorSchemeSet::FromJson(const nlohmann::json& doc, std::string& error) {
  auto schemes = doc.find("Schemes");
  if (schemes == doc.end() || !schemes->is_array() || schemes->empty()) {
    error = "a ColorSchemeSet needs \"Schemes\": a list of at least one colour scheme";
    return nullptr;
  }
  auto set = std::make_unique<ColorSchemeSet>();
  for (const auto& entry : *schemes) {
    ColorScheme scheme;
    if (!ReadScheme(entry, scheme, error)) {
      // The name is read first, so later errors can say which scheme they are in; it is still
      // empty when the entry is no object or its name is bad.
      if (!scheme.Name.empty()) error += " (scheme " + scheme.Name + ")";
      return nullptr;
    }
    // Find returns the first match, so a second scheme of the same name could never be reached by
    // it.
    if (set->Find(scheme.Name)) {
      error = "two colour schemes are named " + scheme.Name;
      return nullptr;
    }
    set->Schemes.push_back(std::move(scheme));
  }
  return set;
}

// The schemes keep plain pointers, so the palettes must outlive their use here. Each call sets
// both pointers anew, and a scheme missing both palettes adds two lines.
std::string ColorSchemeSet::Resolve(const std::map<std::string, ColorPalette*>& palettes) {
  std::string problems;
  auto find = [&](const ColorScheme& s, const std::string& name) -> const ColorPalette* {
    auto it = palettes.find(name);
    if (it != palettes.end()) return it->second;
    problems += "colour scheme " + s.Name + " names a missing palette " + name + ": those cars stay white\n";
    return nullptr;
  };
  for (ColorScheme& s : Schemes) {
    s.Steerable = find(s, s.SteerablePaletteName);
    s.Traffic = find(s, s.TrafficPaletteName);
  }
  return problems;
}

// The result points into Schemes and holds only until that list changes.
const ColorScheme* ColorSchemeSet::Find(std::string_view name) const {
  for (const ColorScheme& s : Schemes)
    if (s.Name == name) return &s;
  return nullptr;
}

const ColorScheme* ColorSchemeSet::Current() const {
  if (Schemes.empty()) return nullptr;
  const ColorScheme* chosen = Find(GameSettings::Default().Get<ColorSchemeSavable>().Value());
  return chosen ? chosen : &Schemes.front();
}

const ColorScheme* ColorSchemeSet::Next(const ColorScheme* scheme) const {
  if (Schemes.empty()) return nullptr;
  // Compared by address, so a copy of a scheme or null leads to the first one. Of three schemes,
  // the last has index 2 and (2 + 1) % 3 gives 0.
  for (size_t i = 0; i < Schemes.size(); ++i)
    if (&Schemes[i] == scheme) return &Schemes[(i + 1) % Schemes.size()];
  return &Schemes.front();
}
