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
  engine::Color GetRandomColor() const { return ColorAt(RandomIndex()); }
  // The draw GetRandomColor makes: an index from 0 to the count - 1 (no
  // draw, and 0, for an empty palette).
  int RandomIndex() const;
  // The colour at an index (white when out of range, as for an empty palette).
  engine::Color ColorAt(int index) const;
};
