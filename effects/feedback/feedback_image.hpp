#pragma once
// A pop-up of an image whose sprite each Show picks; the template is the
// first image among the component's object and its descendants.
#include "effects/feedback/feedback_graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/sprite.hpp"

class FeedbackImage : public FeedbackGraphic<engine::Image> {
 public:
  void Show(const engine::Sprite& sprite, engine::Vec3 worldPosition);

 protected:
  FeedbackImage() = default;
  FeedbackImage(const FeedbackImage& other) : FeedbackGraphic(other) {}
  void Begin() override;
  engine::Image* Graphic() const override { return image.Get(); }

 private:
  engine::Handle<engine::Image> image;
};
