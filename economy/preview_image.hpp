#pragma once
// Shows a collectible's picture in the Image on its own object: the
// picture's sprite, in the picture's colour times this element's tint (a
// locked car's shade). Every place that shows a car draws it through one of
// these, so a rendered picture reaches them all.
#include "economy/picture.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

class PreviewImage : public engine::Behaviour<PreviewImage> {
 public:
  const Picture* GetPicture() const { return picture.Get(); }
  // Null keeps the image as it is (its object is expected to hide).
  void SetPicture(const Picture* shown);
  engine::Color Tint() const { return tint; }
  void SetTint(engine::Color color);

 private:
  void Apply();

  engine::Handle<const Picture> picture;
  engine::Color tint{1, 1, 1, 1};
};
