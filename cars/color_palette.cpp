/*
 * Reads a palette from JSON and hands out its colours by index. One bad entry rejects the whole
 * list, while an empty list is accepted and later gives index 0 and white.
 */
#include "cars/color_palette.hpp"

#include "engine/random.hpp"

std::unique_ptr<ColorPalette> ColorPalette::FromJson(const nlohmann::json& doc, std::string& error) {
  auto colors = doc.find("Colors");
  if (colors == doc.end() || !colors->is_array()) {
    error = "a ColorPalette needs \"Colors\": a list of \"#RRGGBB\" strings";
    return nullptr;
  }
  auto palette = std::make_unique<ColorPalette>();
  for (const auto& c : *colors) {
    engine::Color color;
    if (!c.is_string() || !engine::Color::FromHex(c.get<std::string>().c_str(), color)) {
      error = "a palette colour is a string \"#RRGGBB\" or \"#RRGGBBAA\"";
      return nullptr;
    }
    palette->Colors.push_back(color);
  }
  return palette;
}

int ColorPalette::RandomIndex() const {
  if (Colors.empty()) return 0;
  // The upper bound is exclusive: three colours give 0, 1 or 2.
  return engine::Random::Range(0, static_cast<int32_t>(Colors.size()));
}

engine::Color ColorPalette::ColorAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= Colors.size()) return {1, 1, 1, 1};
  return Colors[static_cast<size_t>(index)];
}
