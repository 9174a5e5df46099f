#pragma once
// A filled shape: a rectangle, a rounded rectangle, a circle (an ellipse in
// a non-square rectangle) or a sprite, in its colour. A fill amount below 1
// draws part of it, for progress bars: a horizontal or vertical share from
// one edge, or a radial sweep from one edge's midpoint around the centre.
#include <cstdint>

#include "engine/component.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {

enum class ImageShape : uint8_t { Rectangle, RoundedRectangle, Circle, Sprite };
enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial };
// The edge a fill starts from: Left or Right for horizontal fills, Bottom or
// Top for vertical ones, any of them for radial ones.
enum class FillOrigin : uint8_t { Left, Right, Bottom, Top };

class Image : public Behaviour<Image, Graphic> {
 public:
  Image() : Behaviour(true) {}
  GraphicKind Kind() const override { return GraphicKind::Image; }

  ImageShape Shape() const { return shape_; }
  void SetShape(ImageShape shape) { shape_ = shape; }
  // Canvas units; for RoundedRectangle.
  float CornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius) { cornerRadius_ = radius > 0 ? radius : 0; }
  // The radius that fits a rectangle of this size (at most half its
  // shorter side).
  float CornerRadiusFor(Vec2 size) const;

  const Sprite& GetSprite() const { return sprite_; }
  // A sprite switches the shape to Sprite; an empty one back to Rectangle.
  void SetSprite(Sprite sprite);

  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  float FillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]; NaN is ignored.
  void SetFillAmount(float amount);
  FillOrigin GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  // Radial fills only.
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }

  // The part of `rect` a horizontal or vertical fill draws (all of it for
  // other methods), and the matching part of the unit square for texture
  // coordinates.
  engine::Rect FilledRect(const engine::Rect& rect) const;
  engine::Rect FilledUv() const { return FilledRect({0, 0, 1, 1}); }

 private:
  ImageShape shape_ = ImageShape::Rectangle;
  float cornerRadius_ = 0;
  Sprite sprite_;
  FillMethod fillMethod_ = FillMethod::None;
  float fillAmount_ = 1;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  bool fillClockwise_ = true;
};

}  // namespace engine
