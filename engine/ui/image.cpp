/*
 * Works out what an Image draws: a corner radius that fits, a shape that follows the sprite, and
 * the part a linear fill leaves.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

float Image::CornerRadiusFor(Vec2 size) const {
  // A 100 by 40 rectangle caps the radius at 20; negative sizes count by magnitude.
  float limit = 0.5f * std::min(std::fabs(size.x), std::fabs(size.y));
  return std::min(cornerRadius_, limit);
}

void Image::SetSprite(Sprite sprite) {
  sprite_ = std::move(sprite);
  // Tests the member, since the parameter has been moved from.
  shape_ = sprite_.Empty() ? ImageShape::Rectangle : ImageShape::Sprite;
}

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) return;
  fillAmount_ = Clamp01(amount);
}

engine::Rect Image::FilledRect(const engine::Rect& r) const {
  float f = fillAmount_;
  if (fillMethod_ == FillMethod::Horizontal) {
    float w = r.width * f;
    // Origins other than Right fill from the left. With x 10, width 200 and amount 0.25, Right
    // gives x 160 and width 50.
    return fillOrigin_ == FillOrigin::Right ? engine::Rect{r.x + r.width - w, r.y, w, r.height}
                                            : engine::Rect{r.x, r.y, w, r.height};
  }
  if (fillMethod_ == FillMethod::Vertical) {
    float h = r.height * f;
    return fillOrigin_ == FillOrigin::Top ? engine::Rect{r.x, r.y + r.height - h, r.width, h}
                                          : engine::Rect{r.x, r.y, r.width, h};
  }
  return r;
}

}  // namespace engine
