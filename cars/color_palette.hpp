#pragma once
// A configuration asset of body colours.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math.hpp"
#include "engine/resources.hpp"

class ColorPalette : public engine::Asset {
 public:
  static constexpr const char* kTypeName = "ColorPalette";
  // "Colors": a list of "#RRGGBB" or "#RRGGBBAA" strings.
  static std::unique_ptr<ColorPalette> FromJson(const nlohmann::json& doc, std::string& error);

  std::vector<engine::Color> Colors;
  // White when the palette is empty; otherwise a uniformly chosen colour of
  // the global random source.
  engine::Color GetRandomColor() const;
};
