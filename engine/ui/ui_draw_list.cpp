/*
 * Turns the collected interface elements into self-contained draw items, keeping their
 * bottom-first order. Both lists are members refilled on each Build, so the previous items are
 * gone afterwards.
 */
#include "engine/ui/ui_draw_list.hpp"

#include <cmath>

#include "engine/ui/canvas.hpp"

namespace engine {
namespace {
Rect SnapToPixels(const Rect& r) {
  Vec2 lo{std::round(r.x), std::round(r.y)};
  Vec2 hi{std::round(r.x + r.width), std::round(r.y + r.height)};
  return Rect::FromMinMax(lo, hi);
}
}  // namespace

void UiDrawList::Build(const Scene& scene) {
  collector_.Collect(scene, elements_);
  items_.clear();
  for (const UiElement& e : elements_) {
    if (!e.maskGraphicShown) continue;
    Color color = e.graphic->FinalColor(e.group.alpha);
    if (color.a <= 0) continue;
    UiDrawItem item;
    item.graphic = e.graphic;
    item.kind = e.graphic->Kind();
    item.toScreen = e.toScreen;
    item.localRect = e.localRect;
    item.axisAligned = e.toScreen.IsAxisAligned();
    item.screenRect = e.ScreenRect();
    if (item.axisAligned && e.canvas->PixelPerfect()) item.screenRect = SnapToPixels(item.screenRect);
    item.color = color;
    item.clip = e.clip;
    item.clipped = e.clipped;
    item.pixelScale = e.toScreen.PixelScale();
    items_.push_back(item);
  }
}

}  // namespace engine
