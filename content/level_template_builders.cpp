#include <algorithm>
#include <string>

#include "cars/obstacle.hpp"
#include "content/content_assets.hpp"
#include "content/scene_settings.hpp"
#include "engine/camera/camera.hpp"
#include "level/road_view.hpp"
#include "content/model_visuals.hpp"
#include "engine/graphics/particle_system.hpp"
#include "content/scene_effects.hpp"
#include "content/template_builders.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/layers.hpp"
#include "level/despawner.hpp"
#include "level/lane.hpp"
#include "level/layout.hpp"
#include "scoring/pass.hpp"

namespace content {
namespace {

engine::Color Hex(const char* hex) {
  engine::Color c;
  engine::Color::FromHex(hex, c);
  return c;
}

// A closed lane's fixed obstacle: a striped barrier or a row of cones, with
// a collider that the look-ahead rays of the lane's cars reach.
void AddClosure(engine::GameObject& lane, const std::string& kind, float localZ, float laneWidth) {
  engine::GameObject& closure = lane.AddChild(kind);
  closure.GetTransform().SetLocalPosition({0, 0, localZ});
  ModelDescription model;
  if (kind == "Barrier") {
    model.slotColors = {Hex("#F4F4F4"), Hex("#E8432E"), Hex("#3A3A46")};
    model.parts = {{ModelPart::Shape::Box, {0, 0.55f, 0}, {laneWidth * 0.8f, 0.35f, 0.25f}, 1},
                   {ModelPart::Shape::Box, {-laneWidth * 0.3f, 0.3f, 0}, {0.15f, 0.6f, 0.2f}, 2},
                   {ModelPart::Shape::Box, {laneWidth * 0.3f, 0.3f, 0}, {0.15f, 0.6f, 0.2f}, 2},
                   {ModelPart::Shape::Box, {0, 0.55f, 0}, {laneWidth * 0.2f, 0.36f, 0.26f}, 0}};
  } else {
    model.slotColors = {Hex("#FF7A1A"), Hex("#FFFFFF")};
    for (int i = -1; i <= 1; ++i) {
      const float x = static_cast<float>(i) * laneWidth * 0.3f;
      const float z = static_cast<float>(i * i) * 0.35f;
      model.parts.push_back({ModelPart::Shape::Cone, {x, 0.35f, z}, {0.45f, 0.7f, 0.45f}, 0});
      model.parts.push_back({ModelPart::Shape::Cylinder, {x, 0.38f, z}, {0.36f, 0.1f, 0.36f}, 1});
    }
  }
  auto& box = closure.AddComponent<engine::BoxCollider>();
  box.SetCenter({0, 0.5f, kind == "Barrier" ? 0.0f : 0.2f});
  box.SetSize({laneWidth * 0.8f, 1.0f, kind == "Barrier" ? 0.3f : 0.8f});
  AttachModel(closure, std::move(model), {engine::ShaderKind::Lit, true});
  closure.AddComponent<Obstacle>();
}

engine::GameObject& AddTrigger(engine::GameObject& parent, const char* name, engine::Vec3 position, engine::Vec3 size) {
  engine::GameObject& trigger = parent.AddChild(name);
  trigger.SetLayer(engine::kIgnoreRaycastLayer);
  trigger.GetTransform().SetLocalPosition(position);
  auto& box = trigger.AddComponent<engine::BoxCollider>();
  box.SetIsTrigger(true);
  box.SetSize(size);
  box.SetCenter({0, size.y * 0.5f, 0});
  return trigger;
}

}  // namespace

std::unique_ptr<engine::GameObject> BuildLayoutTemplate(const LayoutAsset& asset) {
  auto root = std::make_unique<engine::GameObject>(asset.Name());
  Layout& layout = root->AddComponent<Layout>();
  layout.UnlockedAtLevel = asset.UnlockedAtLevel;
  layout.SteerableChanceScale = asset.SteerableChanceScale;
  layout.DifficultyScale = asset.DifficultyScale;
  for (size_t i = 0; i < asset.Lanes.size(); ++i) {
    engine::GameObject& lane = root->AddChild("Lane " + std::to_string(i));
    lane.GetTransform().SetLocalPosition({asset.LaneX(i), 0, asset.SpawnZ});
    if (!asset.Lanes[i].Closure.empty()) AddClosure(lane, asset.Lanes[i].Closure, asset.ClosedEndZ - asset.SpawnZ, asset.LaneWidth);
    lane.AddComponent<Lane>().newCarControlDelay = asset.NewCarControlDelay;
  }
  // Each slot holds one piece in play.
  engine::GameObject& roadSlot = root->AddChild("RoadSlot");
  roadSlot.ReserveChildren(1);
  roadSlot.AddComponent<RoadSlot>();
  engine::GameObject& slots = root->AddChild("SegmentSlots");
  for (size_t i = 0; i < asset.SegmentSlots.size(); ++i) {
    engine::GameObject& slot = slots.AddChild("Slot " + std::to_string(i));
    slot.GetTransform().SetLocalPosition(asset.SegmentSlots[i].Position);
    slot.ReserveChildren(1);
    slot.AddComponent<SegmentSlot>().segmentSetIndex = asset.SegmentSlots[i].SegmentSetIndex;
  }
  return root;
}

// The ground beside the road: bands of two greens as far as the camera
// sees them clearly, then one wide field to the horizon, from a little
// before the road's start (under the horizon) to its end.
constexpr int kGrassBands = 4;
constexpr float kFieldWidth = 30;
constexpr float kGroundBefore = 16;

// The pass happens where the camera draws a car's front PassViewportHeight
// above the bottom edge; the removal once the top of the tallest car has
// left the screen and the car is DespawnBeyondView further on. Both are
// measured on the road's centre line: the bottom edge is level on screen,
// so every lane meets it at the same z.
RoadTriggers PlaceRoadTriggers(const RoadAsset& asset, const SceneSettings& scene) {
  constexpr float kTallestCar = 2.5f;
  constexpr float kPassDepth = 1, kDespawnDepth = 2;
  engine::GameObject probe("ViewProbe");
  probe.GetTransform().SetPosition(scene.cameraPosition);
  probe.GetTransform().SetRotation(scene.CameraRotation());
  engine::Camera& camera = probe.AddComponent<engine::Camera>();
  camera.SetFieldOfView(scene.cameraFieldOfView);
  const RoadView view(camera);
  const float cameraZ = scene.cameraPosition.z - camera.NearClipPlane();
  RoadTriggers triggers;
  const float passFront = view.ZAtViewportHeight(asset.PassViewportHeight, 0, asset.ClosedEndZ, cameraZ);
  triggers.passZ = passFront + kPassDepth * 0.5f;
  const float outOfView = view.ZAtViewportHeight(0, kTallestCar, asset.ClosedEndZ, cameraZ);
  triggers.despawnZ = std::max(outOfView + asset.DespawnBeyondView, triggers.passZ + kPassDepth) + kDespawnDepth * 0.5f;
  return triggers;
}

std::unique_ptr<engine::GameObject> BuildRoadTemplate(const RoadAsset& asset, const RoadTriggers& triggers, const RoadLook& look) {
  auto root = std::make_unique<engine::GameObject>(asset.Name());
  root->AddComponent<Road>();
  const float width = asset.LaneWidth * static_cast<float>(asset.LaneCount);
  const float length = asset.EndZ - asset.StartZ;
  const float midZ = (asset.StartZ + asset.EndZ) * 0.5f;
  ModelDescription surface;
  // Slots: asphalt, lane lines, edge lines, grass, the other grass, shoulders.
  surface.slotColors = {look.asphalt, look.lines, look.edges, look.grass, look.grassAlt, look.shoulder};
  surface.parts.push_back({ModelPart::Shape::Box, {0, -0.05f, midZ}, {width + 0.6f, 0.1f, length}, 0});
  const float groundLength = length + kGroundBefore;
  const float groundZ = midZ - kGroundBefore * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    const float verge = width * 0.5f + 0.3f;
    surface.parts.push_back({ModelPart::Shape::Box,
                             {side * (verge + look.shoulderWidth * 0.5f), -0.04f, midZ},
                             {look.shoulderWidth, 0.1f, length},
                             5});
    float x = verge + look.shoulderWidth;
    for (int band = 0; band < kGrassBands; ++band, x += look.grassBand)
      surface.parts.push_back({ModelPart::Shape::Box,
                               {side * (x + look.grassBand * 0.5f), -0.12f, groundZ},
                               {look.grassBand, 0.1f, groundLength},
                               band % 2 == 0 ? 3 : 4});
    surface.parts.push_back(
        {ModelPart::Shape::Box, {side * (x + kFieldWidth * 0.5f), -0.12f, groundZ}, {kFieldWidth, 0.1f, groundLength}, 3});
    surface.parts.push_back({ModelPart::Shape::Box, {side * width * 0.5f, 0.005f, midZ}, {0.18f, 0.01f, length}, 2});
  }
  // Before the road's start the ground goes on under the horizon.
  surface.parts.push_back({ModelPart::Shape::Box,
                           {0, -0.12f, asset.StartZ - kGroundBefore * 0.5f},
                           {width + 1.2f + look.shoulderWidth * 2, 0.1f, kGroundBefore},
                           3});
  // Dashed marks between lanes; a closed lane's marks end at its closure.
  for (int i = 1; i < asset.LaneCount; ++i) {
    const float x = width * 0.5f - static_cast<float>(i) * asset.LaneWidth;
    for (float z = asset.StartZ + 1; z < asset.EndZ; z += 4)
      surface.parts.push_back({ModelPart::Shape::Box, {x, 0.005f, z}, {0.12f, 0.01f, 2}, 1});
  }
  for (int closed : asset.ClosedLanes) {
    const float x = width * 0.5f - (static_cast<float>(closed) + 0.5f) * asset.LaneWidth;
    for (float z = asset.ClosedEndZ + 1; z < asset.EndZ; z += 1.2f)
      surface.parts.push_back({ModelPart::Shape::Box, {x, 0.006f, z}, {asset.LaneWidth * 0.7f, 0.01f, 0.3f}, 1});
  }
  AttachModel(root->AddChild("Surface"), std::move(surface));

  engine::GameObject& pass = AddTrigger(*root, "PassTrigger", {0, 0, triggers.passZ}, {width + 2, 3, 1});
  pass.AddComponent<Pass>();
  engine::GameObject& win = pass.AddChild("WinParticles");
  win.GetTransform().SetLocalPosition({0, 1.5f, 0});
  win.AddComponent<SceneParticleEffect>(engine::ParticlePreset::Confetti, 60);
  AddTrigger(*root, "DespawnTrigger", {0, 0, triggers.despawnZ}, {width + 4, 3, 2}).AddComponent<Despawner>();
  return root;
}

std::unique_ptr<engine::GameObject> BuildSegmentTemplate(const SegmentAsset& asset) {
  auto root = std::make_unique<engine::GameObject>(asset.Name());
  root->AddComponent<Segment>();
  AttachModel(root->AddChild("Model"), asset.Model, {engine::ShaderKind::Lit, true});
  return root;
}

}  // namespace content
