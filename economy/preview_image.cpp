/*
 * Redraws the object's Image from the stored picture and tint whenever either one is set, so the
 * two can be set in any order.
 */
#include "economy/preview_image.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/image.hpp"

namespace {
engine::Color Multiply(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void PreviewImage::SetPicture(const Picture* shown) {
  picture = shown;
  Apply();
}

void PreviewImage::SetTint(engine::Color color) {
  tint = color;
  Apply();
}

void PreviewImage::Apply() {
  const Picture* shown = picture.Get();
  engine::Image* image = GetComponent<engine::Image>();
  // The tint stays stored, so a picture set later is drawn with it.
  if (!shown || !image) return;
  image->SetSprite(shown->Sprite());
  image->SetColor(Multiply(shown->Tint(), tint));
}
