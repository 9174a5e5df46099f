/*
 * Adds the wider halo before the line, so the line covers its middle and haloWidth stays visible
 * on either side.
 */
#include "render/focus_ring.hpp"

namespace render {

void AppendFocusRing(const engine::FocusRing& ring, UiDrawList& out) {
  const float h = ring.haloWidth;
  const engine::Rect& r = ring.rect;
  out.AddRect({r.x - h, r.y - h, r.width + 2 * h, r.height + 2 * h}, ring.halo, ring.radius + h, ring.width + 2 * h);
  out.AddRect({r.x, r.y, r.width, r.height}, ring.color, ring.radius, ring.width);
}

}  // namespace render
