#include "cars/car.hpp"
#include "cars/car_collisions.hpp"
#include "cars/car_color_scheme.hpp"
#include "cars/car_indicator.hpp"
#include "cars/car_movement.hpp"
#include "cars/color_randomizer.hpp"
#include "content/content_assets.hpp"
#include "content/model_visuals.hpp"
#include "content/scene_effects.hpp"
#include "content/template_builders.hpp"
#include "economy/collectible.hpp"
#include "engine/graphics/mesh_renderer.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/graphics/particle_system.hpp"
#include "engine/graphics/trail_emitter.hpp"
#include "level/despawner.hpp"
#include "scoring/car_scoring.hpp"

namespace content {
namespace {

ModelDescription Marker(engine::Color color, ModelPart::Shape shape, engine::Vec3 size) {
  ModelDescription m;
  m.slotColors = {color};
  m.parts = {{shape, {0, 0, 0}, size, 0}};
  return m;
}

ModelDescription Arrow(engine::Color color, const char* mesh) {
  ModelDescription m;
  m.slotColors = {color};
  m.meshName = mesh;
  m.materialName = "IndicatorDefault";
  m.parts = {{ModelPart::Shape::Cone, {0, 0.2f, 0}, {0.5f, -0.5f, 0.5f}, 0}};
  return m;
}

engine::GameObject& AddModel(engine::GameObject& parent, const char* name, ModelDescription model, bool withBounds,
                             ModelLook look = {}) {
  engine::GameObject& child = parent.AddChild(name);
  AttachModel(child, std::move(model), look);
  (void)withBounds;  // every model is a mesh holder
  return child;
}

void AddEffects(engine::GameObject& root, const engine::Bounds& body) {
  const float rear = body.center.z - body.extents.z;
  const float side = body.extents.x * 0.7f;
  for (const char* name : {"SkidmarkLeft", "SkidmarkRight"}) {
    engine::GameObject& trail = root.AddChild(name);
    trail.GetTransform().SetLocalPosition({name[8] == 'L' ? -side : side, 0.02f, rear + 0.3f});
    trail.AddComponent<SkidmarkTrail>();
  }
  const struct {
    const char* name;
    engine::ParticlePreset preset;
    int burst;
  } effects[] = {{"Smoke", engine::ParticlePreset::Smoke, 14},
                 {"GoldSmoke", engine::ParticlePreset::GoldSmoke, 18},
                 {"Sparks", engine::ParticlePreset::Sparks, 24}};
  for (const auto& effect : effects) {
    engine::GameObject& e = root.AddChild(effect.name);
    e.GetTransform().SetLocalPosition({0, 0.2f, rear});
    e.AddComponent<SceneParticleEffect>(effect.preset, effect.burst);
  }
  // The two markers differ in outline as well as colour: a plain disc for an
  // ordinary lane change, a spiked ring for a close call. Their colours are
  // the colour scheme's (CarColorScheme); these are the look without one.
  const struct {
    const char* name;
    const char* mesh;
    engine::Color color;
  } markers[] = {{"SteeringMarker", "", {1, 1, 1, 1}}, {"CloseCallMarker", "CloseCallBurst", {1, 0.78f, 0.24f, 1}}};
  for (const auto& [name, mesh, color] : markers) {
    ModelDescription model = Marker(color, ModelPart::Shape::Disc, {2.2f, 0.02f, 2.2f});
    model.meshName = mesh;
    engine::GameObject& marker = AddModel(root, name, std::move(model), false, {engine::ShaderKind::Transparent, false});
    marker.GetTransform().SetLocalPosition({0, 0.03f, body.center.z});
    marker.GetTransform().SetLocalScale({0.3f, 0.3f, 0.3f});
  }
}

// The bundle holds no car images: until a picture is rendered from the
// model, a car stands as the drawn car icon in its body colour.
std::shared_ptr<Picture> AuthoredPreview(const CarTemplateAsset& asset) {
  const std::vector<engine::Color>& colors = asset.Body.slotColors;
  const engine::Color tint = colors.size() > 1 ? colors[1] : engine::Color{1, 1, 1, 1};
  return std::make_shared<Picture>(asset.Preview, engine::Sprite{"icons", "car"}, tint);
}

}  // namespace

std::unique_ptr<engine::GameObject> BuildCarTemplate(const CarTemplateAsset& asset, const CarLook& look) {
  auto root = std::make_unique<engine::GameObject>(asset.CarName);
  // The body comes first: paint and the collider read the first model.
  engine::GameObject& body = AddModel(*root, "Body", asset.Body, true, {engine::ShaderKind::Lit, true});
  const engine::Bounds bounds = body.GetComponent<LowPolyModel>()->Bounds();
  engine::GameObject& indicator = AddModel(*root, "Indicator", Arrow({1, 1, 1, 1}, "IndicatorArrow"), false);
  // The arrow mesh points up; turned over, it points at the car.
  indicator.GetTransform().SetLocalRotation(engine::Quat::Euler(180, 0, 0));
  engine::GameObject& outline = AddModel(indicator, "Outline", Arrow({0.1f, 0.1f, 0.15f, 1}, "IndicatorArrowOutline"), false);
  outline.GetComponent<engine::MeshRenderer>()->SetVisible(false);  // the flat renderer draws no outlines yet
  AddEffects(*root, bounds);

  root->AddComponent<Car>();
  root->AddComponent<CarCollisions>();
  auto& movement = root->AddComponent<CarMovement>();
  movement.parts.skidmarkTrails = {"SkidmarkLeft", "SkidmarkRight"};
  movement.parts.smoke = "Smoke";
  movement.parts.goldSmoke = "GoldSmoke";
  movement.parts.sparks = "Sparks";
  movement.parts.steeringMarker = "SteeringMarker";
  movement.parts.closeCallMarker = "CloseCallMarker";
  root->AddComponent<CarScoring>().score = asset.Score;
  auto& indicatorComponent = root->AddComponent<CarIndicator>();
  indicatorComponent.premiumMesh = "IndicatorStar";
  indicatorComponent.premiumMaterial = "IndicatorGold";
  indicatorComponent.premiumOutlineMesh = "IndicatorStarOutline";
  auto& paint = root->AddComponent<ColorRandomizer>();
  paint.defaultColorPalette = look.steerablePalette;
  paint.npcColorPalette = look.trafficPalette;
  root->AddComponent<Collectible>(asset.Type, AuthoredPreview(asset));
  root->AddComponent<CarDespawner>();
  // Last: it colours what the components before it set up when they wake.
  root->AddComponent<CarColorScheme>().schemes = look.schemes;
  // The collider is the template's own, so that an instance's tree matches
  // its template's and can be pooled; CarCollisions fits it when the car wakes.
  auto& box = root->AddComponent<engine::BoxCollider>();
  box.SetCenter(bounds.center);
  box.SetSize(bounds.Size());
  return root;
}

}  // namespace content
