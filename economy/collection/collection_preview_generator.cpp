#include "economy/collection/collection_preview_generator.hpp"

#include <algorithm>
#include <cmath>

#include "cars/color_palette.hpp"
#include "cars/color_randomizer.hpp"
#include "cars/visual_hooks.hpp"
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
  const Collection* collection = Collection::Find();
  if (collection && content.Get() && renderCamera.Get()) {
    const int screenWidth = engine::Application::Info().screenWidth;
    const int width = std::min(screenWidth > 0 ? screenWidth : kFallbackWidth, maxWidth);
    const int height = std::max(1, static_cast<int>(std::trunc(static_cast<float>(width) / aspectRatio)));
    size_t place = 0;
    for (Collectible* c : collection->Collectibles())
      if (c) Photograph(*c, place++, width, height);
  }
  gameObject().SetActive(false);
}

// Only the car's body model stands for its picture: a whole car would wake
// the game's side of it (paint drawn from the random source, a despawn told
// to the road when it goes), and its markers and indicator are not part of
// its looks. The body takes the colour of its place in the collection from
// the steerable palette, so the pictures differ from each other and are the
// same in every run.
void CollectionPreviewGenerator::Photograph(Collectible& collectible, size_t place, int width, int height) {
  engine::Scene* stage = scene();
  if (!stage) return;
  const MeshBoundsSource* model = collectible.gameObject().GetComponentInChildren<MeshBoundsSource>(true);
  const auto* modelComponent = dynamic_cast<const engine::Component*>(model);
  auto target = std::make_unique<engine::RenderTarget>(width, height, 24);
  bool rendered = false;
  if (modelComponent) {
    engine::GameObject& body = stage->Instantiate(modelComponent->gameObject(), content.Get());
    body.GetTransform().SetLocalPosition({0, 0, 0});
    body.GetTransform().SetLocalRotation(engine::Quat::Identity());
    const ColorRandomizer* paint = collectible.gameObject().GetComponent<ColorRandomizer>();
    if (paint && paint->defaultColorPalette && !paint->defaultColorPalette->Colors.empty()) {
      const std::vector<engine::Color>& colors = paint->defaultColorPalette->Colors;
      ColorRandomizer::PaintBody(body, colors[place % colors.size()]);
    }
    if (engine::GraphicsDevice* device = engine::GraphicsDevice::Current()) {
      FrameCamera(body);
      rendered = device->RenderCamera(*stage, *renderCamera, *target);
    }
    stage->DestroyImmediate(body);
  }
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

// Keeps the camera's authored angle and moves it along its view to the
// nearest point from which every corner of the car's bounds lies within
// `framing` of the picture, on both axes.
void CollectionPreviewGenerator::FrameCamera(const engine::GameObject& model) const {
  engine::Camera& camera = *renderCamera;
  engine::Transform& eye = camera.transform();
  const engine::Transform& body = model.GetTransform();
  engine::Bounds bounds{{}, {1, 1, 1}};
  if (const MeshBoundsSource* mesh = model.GetComponent<MeshBoundsSource>()) bounds = mesh->LocalMeshBounds();
  const engine::Vec3 centre = body.TransformPoint(bounds.center);
  const float tanHeight = std::tan(camera.FieldOfView() * 0.5f * engine::kDegToRad) * framing;
  const float tanWidth = tanHeight * aspectRatio;
  const engine::Vec3 right = eye.Right(), up = eye.Up(), forward = eye.Forward();
  float distance = camera.NearClipPlane();
  for (int corner = 0; corner < 8; ++corner) {
    const engine::Vec3& e = bounds.extents;
    const engine::Vec3 local{corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y, corner & 4 ? e.z : -e.z};
    const engine::Vec3 offset = body.TransformPoint(bounds.center + local) - centre;
    const float depth = engine::Dot(offset, forward);
    distance = std::max({distance, std::fabs(engine::Dot(offset, right)) / tanWidth - depth,
                         std::fabs(engine::Dot(offset, up)) / tanHeight - depth});
  }
  eye.SetPosition(centre - forward * distance);
}
