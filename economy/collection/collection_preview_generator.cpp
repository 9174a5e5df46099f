#include "economy/collection/collection_preview_generator.hpp"

#include <algorithm>
#include <cmath>

#include "cars/car_collisions.hpp"
#include "economy/collectible.hpp"
#include "economy/collection.hpp"
#include "engine/app_info.hpp"
#include "engine/graphics/graphics_device.hpp"
#include "engine/scene.hpp"

namespace {
// A screen size not known yet (a host that reports none) still gives
// pictures of a useful size.
constexpr int kFallbackWidth = 1080;
}  // namespace

void CollectionPreviewGenerator::SetAspectRatio(float ratio) {
  if (ratio > 0 && std::isfinite(ratio)) aspectRatio = ratio;
}

void CollectionPreviewGenerator::SetMaxWidth(int pixels) {
  if (pixels > 0) maxWidth = pixels;
}

void CollectionPreviewGenerator::SetFraming(float share) {
  if (share > 0 && share <= 1) framing = share;
}

void CollectionPreviewGenerator::Start() {
  const Collection* collection = Collection::Instance();
  if (collection && content.Get() && renderCamera.Get()) {
    const int screenWidth = engine::Application::Info().screenWidth;
    const int width = std::min(screenWidth > 0 ? screenWidth : kFallbackWidth, maxWidth);
    const int height = std::max(1, static_cast<int>(std::trunc(static_cast<float>(width) / aspectRatio)));
    for (Collectible* c : collection->Collectibles())
      if (c) Photograph(*c, width, height);
  }
  gameObject().SetActive(false);
}

void CollectionPreviewGenerator::Photograph(Collectible& collectible, int width, int height) {
  engine::Scene* stage = scene();
  if (!stage) return;
  engine::GameObject& car = stage->Instantiate(collectible.gameObject(), content.Get());
  auto target = std::make_unique<engine::RenderTarget>(width, height, 24);
  bool rendered = false;
  if (engine::GraphicsDevice* device = engine::GraphicsDevice::Current()) {
    FrameCamera(car);
    rendered = device->RenderCamera(*stage, *renderCamera, *target);
  }
  stage->DestroyImmediate(car);
  const Picture* authored = collectible.Preview();
  engine::Sprite sprite = authored ? authored->Sprite() : engine::Sprite{};
  engine::Color tint = authored ? authored->Tint() : engine::Color{1, 1, 1, 1};
  if (rendered) {
    sprite = engine::Sprite{{}, {}, target->Id()};
    tint = {1, 1, 1, 1};
    ++renderedCount;
  }
  pictures.push_back(std::make_unique<Picture>(collectible.UniqueId(), std::move(sprite), tint));
  renderTextures.push_back(std::move(target));
  collectible.SetPreview(pictures.back().get());
}

// Keeps the camera's authored angle and moves it back along its view until
// the car's bounding sphere spans `framing` of the picture's height.
void CollectionPreviewGenerator::FrameCamera(const engine::GameObject& car) const {
  engine::Camera& camera = *renderCamera;
  engine::Vec3 centre = car.GetTransform().Position();
  float radius = 1;
  if (const CarCollisions* collisions = car.GetComponent<CarCollisions>()) {
    const engine::Bounds bounds = collisions->Bounds();
    centre = car.GetTransform().TransformPoint(bounds.center);
    radius = std::max(bounds.extents.Length(), 0.01f);
  }
  const float halfHeight = camera.FieldOfView() * 0.5f * engine::kDegToRad;
  const float halfWidth = std::atan(std::tan(halfHeight) * aspectRatio);
  const float distance = radius / std::sin(std::min(halfHeight, halfWidth) * framing);
  engine::Transform& eye = camera.transform();
  eye.SetPosition(centre - eye.Forward() * distance);
}
