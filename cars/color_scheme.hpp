#pragma once
// The colour schemes a player can choose in the settings: each names the
// palettes of the steerable cars and of the other traffic, and the colours of
// the control indicator and of the lane-change markers. The first scheme is
// the game's own look; the others are made for colour vision deficiencies,
// and keep the steerable cars, the traffic and the markers apart by
// brightness as well as by hue. The set is one asset,
// "palettes/ColorSchemes.json":
//
//   {"type": "ColorSchemeSet", "Schemes": [
//     {"Name": "Standard", "Title": "ColorSchemeStandard",
//      "Steerable": "SteerablePalette", "Traffic": "TrafficPalette",
//      "Indicator": "#FFFFFF", "PremiumIndicator": "#FFCC33",
//      "SteeringMarker": "#FFFFFF", "CloseCallMarker": "#FFC83C",
//      "SafeFor": []}, ...]}
//
// "Name" is what the settings store, "Title" the text key of the name shown,
// "Steerable" and "Traffic" name ColorPalette assets of the same folder, and
// "SafeFor" lists the colour vision deficiencies ("Protanopia",
// "Deuteranopia", "Tritanopia") the scheme is checked against.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/singletons.hpp"
#include "engine/math.hpp"

class ColorPalette;

struct ColorScheme {
  std::string Name;
  std::string Title;
  std::string SteerablePaletteName;
  std::string TrafficPaletteName;
  // Found by Resolve; null while unresolved or missing.
  const ColorPalette* Steerable = nullptr;
  const ColorPalette* Traffic = nullptr;
  engine::Color Indicator{1, 1, 1, 1};
  engine::Color PremiumIndicator{1, 0.8f, 0.2f, 1};
  engine::Color SteeringMarker{1, 1, 1, 1};
  engine::Color CloseCallMarker{1, 0.78f, 0.24f, 1};
  std::vector<std::string> SafeFor;
};

class ColorSchemeSet : public AssetSingleton<ColorSchemeSet> {
 public:
  static constexpr const char* kTypeName = "ColorSchemeSet";
  // A set with no scheme, a scheme without a name, title or palette, a
  // repeated name or a colour that is no "#RRGGBB[AA]" rejects the file.
  static std::unique_ptr<ColorSchemeSet> FromJson(const nlohmann::json& doc, std::string& error);

  std::vector<ColorScheme> Schemes;

  // Finds the palettes by name; returns one line per palette that is
  // missing (that scheme then paints those cars white).
  std::string Resolve(const std::map<std::string, ColorPalette*>& palettes);
  const ColorScheme* Find(std::string_view name) const;
  // The scheme chosen in the settings; the first one when the saved name
  // is empty or names no scheme of this set (an edited or newer store).
  const ColorScheme* Current() const;
  // The scheme after this one, in the order of the set, round to the first.
  const ColorScheme* Next(const ColorScheme* scheme) const;
};
