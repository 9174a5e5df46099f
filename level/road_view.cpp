/*
 * Bends a world point before the camera projects it; the box test and the height search both go
 * through that one step, so they agree on where a point is drawn.
 */
#include "level/road_view.hpp"

#include "effects/camera/curved_shader_utils.hpp"

engine::Vec3 RoadView::Viewport(engine::Vec3 world) const {
  return camera_.WorldToViewportPoint(CurvedShaderUtils::ToCurvedWorldPosition(world));
}

bool RoadView::Shows(const engine::Bounds& box) const {
  const engine::Vec3 lo = box.Min(), hi = box.Max();
  // The bits of the counter pick the corner: 5 is binary 101, so it takes hi.x, lo.y and hi.z.
  for (int corner = 0; corner < 8; ++corner) {
    const engine::Vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
    const engine::Vec3 v = Viewport(p);
    if (v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) return true;
  }
  return false;
}

float RoadView::ZAtViewportHeight(float viewportY, float height, float fromZ, float toZ) const {
  auto drawnAt = [&](float z) { return Viewport({0, height, z}).y; };
  if (drawnAt(toZ) >= viewportY) return toZ;
  if (drawnAt(fromZ) <= viewportY) return fromZ;
  // The two checks above leave the wanted height between the ends, and each halving keeps it
  // there.
  for (int i = 0; i < 40; ++i) {
    const float mid = (fromZ + toZ) * 0.5f;
    (drawnAt(mid) > viewportY ? fromZ : toZ) = mid;
  }
  return (fromZ + toZ) * 0.5f;
}
