#pragma once
// The interface theme, read from assets/ui/theme.json at start: the
// reference screen the canvases scale from, named colours and named sizes
// (canvas units of the reference screen, font sizes, and the few factors a
// look is derived by). Layout files name these entries instead of repeating
// numbers, so one change recolours or resizes every screen.
//
// A colour is "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1. A missing or
// bad entry is reported once (UiDataReport) and reads as a visible default:
// magenta for a colour, 48 for a size.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/math.hpp"

class UiTheme {
 public:
  static constexpr const char* AssetPath = "ui/theme.json";
  static constexpr engine::Color MissingColor{1, 0, 1, 1};
  static constexpr float MissingSize = 48;

  // Reads the file; a file that cannot be read or parsed is reported and
  // leaves an empty theme (every lookup then falls back).
  static UiTheme Load(const std::string& relativePath = AssetPath);
  static UiTheme Parse(std::string_view json, std::string file);

  engine::Vec2 ReferenceResolution() const { return referenceResolution; }
  engine::Color Color(std::string_view name) const;
  float Size(std::string_view name) const;

  // A layout's value: a theme colour's name or a literal colour. False when
  // it is neither (the caller reports it with its own file and key).
  bool ResolveColor(const nlohmann::json& value, engine::Color& out) const;
  // A layout's number: a literal or a theme size's name.
  bool ResolveSize(const nlohmann::json& value, float& out) const;

  const std::string& File() const { return file; }

 private:
  std::string file = AssetPath;
  engine::Vec2 referenceResolution{1080, 1920};
  std::map<std::string, engine::Color, std::less<>> colors;
  std::map<std::string, float, std::less<>> sizes;
};

// A literal colour: "#RRGGBB", "#RRGGBBAA" or an array of three or four
// numbers in 0..1.
bool ParseColorValue(const nlohmann::json& value, engine::Color& out);
