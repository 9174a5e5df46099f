#pragma once
// The traversal every consumer of the interface shares: the graphics of all
// active canvases of a scene in draw order (canvases by ascending sort
// order, then depth first, parents before children, earlier siblings
// first; later means on top), each with the state the hierarchy gives it.
// Lays out every rectangle on the way. Inactive objects, disabled
// components and objects without a UiRect (with everything below them) are
// not part of the interface.
#include <vector>

#include "engine/math.hpp"
#include "engine/ui/affine2.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

class Scene;
class GameObject;
class Canvas;
class Graphic;
class UiRect;

struct UiElement {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  Affine2 toScreen;   // the graphic's own frame to pixels
  Rect localRect;     // its rectangle in that frame
  GroupState group;   // canvas groups above it, folded
  Rect clip;          // pixels; meaningful when clipped
  bool clipped = false;
  bool isMaskGraphic = false;   // the graphic of a Mask's own object
  bool maskGraphicShown = true;

  Rect ScreenRect() const { return toScreen.Bounds(localRect); }
  // Whether a screen point lies on the graphic and inside its masks.
  bool Contains(Vec2 screen) const;
};

class UiElements {
 public:
  // Refills `out` (storage reused, so steady use allocates nothing).
  void Collect(const Scene& scene, std::vector<UiElement>& out);

 private:
  void Visit(const GameObject& object, const UiRect* parent, const Mat4& parentToScreen, GroupState group,
             Rect clip, bool clipped, Canvas& canvas, std::vector<UiElement>& out);
  std::vector<Canvas*> canvases_;
};

}  // namespace engine
