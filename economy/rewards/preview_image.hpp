#pragma once
// The picture of a collectible shown in a menu. It names the picture; the
// interface draws it.
#include "economy/picture.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"

class PreviewImage : public engine::Behaviour<PreviewImage> {
 public:
  const Picture* GetPicture() const { return picture.Get(); }
  void SetPicture(const Picture* shown) { picture = shown; }

 private:
  engine::Handle<const Picture> picture;
};
