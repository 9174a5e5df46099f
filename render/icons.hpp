#pragma once
// The interface's icons, drawn by the project as signed-distance shapes and
// baked once into a distance-field atlas: the shader thresholds the field
// per pixel, so an icon stays sharp at any size and pixel ratio.
#include <cstdint>
#include <vector>

#include "engine/math.hpp"
#include "render/ui_draw_list.hpp"

namespace render {

enum class Icon : uint8_t {
  Play, Gear, Back, Star, Coin, Car, Sound, Music, Vibration, Lock, Close,
  // The emotes over the cars: faces with their features cut out, so the
  // road shows through them like through a sticker.
  Smile, Grin, Wow, Meh, Frown, Angry, Heart,
  Gift,
  Count
};

// Signed distance from p (icon units: the icon spans −1..1 on both axes,
// y up) to the icon's outline; negative inside.
float IconDistance(Icon icon, engine::Vec2 p);

class IconAtlas {
 public:
  static constexpr int kCell = 128;     // texels per icon side
  static constexpr int kColumns = 4;
  static constexpr float kSpread = 12;  // texels of distance the field spans each way

  // Bakes every icon (a few milliseconds, once).
  void Bake();
  bool Baked() const { return !pixels_.empty(); }
  int Width() const { return kCell * kColumns; }
  int Height() const;
  const std::vector<uint8_t>& Pixels() const { return pixels_; }  // top row first

  // Draws icon filling rect (keep it square to keep the proportions);
  // mirrored flips it left to right (the back arrow becomes a forward one).
  void Add(UiDrawList& list, Icon icon, const UiRect& rect, engine::Color color, bool mirrored = false) const;

 private:
  std::vector<uint8_t> pixels_;
};

}  // namespace render
