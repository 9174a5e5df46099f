#pragma once
// What the renderer draws of the interface this frame, bottom first: every
// visible graphic with its final colour and geometry in pixels. Graphics
// fully transparent after their groups, and the hidden graphics of masks,
// are left out. The renderer reads the shape, sprite, fill and text from
// the graphic itself (Image; Text::LayoutIn(localRect size) in canvas
// units), mapped to the screen through toScreen.
#include <vector>

#include "engine/math.hpp"
#include "engine/ui/affine2.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/ui_elements.hpp"

namespace engine {

class Scene;

struct UiDrawItem {
  const Graphic* graphic = nullptr;
  GraphicKind kind = GraphicKind::Image;
  Affine2 toScreen;   // the graphic's own frame (canvas units) to pixels
  Rect localRect;     // its rectangle in that frame
  // Screen bounds; whole pixels for an unturned graphic on a pixel-perfect
  // canvas, so edges stay crisp.
  Rect screenRect;
  bool axisAligned = true;  // screenRect is the exact shape
  Color color;              // tint and the groups' alpha applied
  Rect clip;                // pixels; meaningful when clipped
  bool clipped = false;
  float pixelScale = 1;     // pixels per canvas unit: font sizes, corner radii
};

class UiDrawList {
 public:
  void Build(const Scene& scene);
  const std::vector<UiDrawItem>& Items() const { return items_; }

 private:
  UiElements collector_;
  std::vector<UiElement> elements_;
  std::vector<UiDrawItem> items_;
};

}  // namespace engine
