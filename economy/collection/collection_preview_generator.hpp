#pragma once
// Makes the car pictures of the menus once, before the first frame: each
// car's body model is instantiated alone on a stage, framed by the rig's
// camera (its authored angle, at the distance that fits the body), and
// rendered into a picture of its own that becomes the run-time preview of
// the template's collectible. The rig then deactivates itself.
//
// Without a graphics device (headless, tests) the same steps run without
// pixels: every car still gets its run-time picture, which shows the
// authored one's sprite. The pictures live as long as this component.
#include <memory>
#include <vector>

#include "economy/picture.hpp"
#include "engine/camera/camera.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/graphics/render_target.hpp"
#include "engine/handle.hpp"

class Collectible;

class CollectionPreviewGenerator : public engine::Behaviour<CollectionPreviewGenerator> {
 public:
  CollectionPreviewGenerator() = default;
  CollectionPreviewGenerator(const CollectionPreviewGenerator& other)
      : Behaviour(other),
        content(other.content),
        renderCamera(other.renderCamera),
        aspectRatio(other.aspectRatio),
        maxWidth(other.maxWidth),
        framing(other.framing) {}

  // Authored: where a car stands to be photographed, and the camera that
  // looks at it.
  void SetContent(engine::GameObject* stage) { content = stage; }
  void SetRenderCamera(engine::Camera* camera) { renderCamera = camera; }
  // Width over height of the pictures (> 0).
  void SetAspectRatio(float ratio);
  // The pictures are as wide as the screen, up to this many pixels.
  void SetMaxWidth(int pixels);
  // The share (0..1] of the picture, across and up, that the car's bounds
  // may fill.
  void SetFraming(float share);

  // The pictures made, one per car of the collection, in collection order.
  size_t PictureCount() const { return pictures.size(); }
  // How many of them hold rendered pixels.
  int RenderedCount() const { return renderedCount; }

 protected:
  void Start() override;

 private:
  void Photograph(Collectible& collectible, size_t place, int width, int height);
  void FrameCamera(const engine::GameObject& model) const;

  engine::Handle<engine::GameObject> content;
  engine::Handle<engine::Camera> renderCamera;
  float aspectRatio = 1.5f;
  int maxWidth = 1280;
  float framing = 0.9f;
  std::vector<std::unique_ptr<engine::RenderTarget>> renderTextures;
  std::vector<std::unique_ptr<Picture>> pictures;
  int renderedCount = 0;
};
