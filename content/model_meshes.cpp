#include "content/model_meshes.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/graphics/mesh_builder.hpp"

namespace content {
namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

// Boxes thick enough to show it get rounded edges along z: car bodies and cabins.
void AddBox(engine::MeshBuilder& b, const ModelPart& p) {
  const float thinnest = std::min({p.size.x, p.size.y, p.size.z});
  if (thinnest >= 0.3f && p.size.z >= p.size.x)
    b.AddRoundedBox(p.center, p.size, std::min(0.14f, thinnest * 0.3f), 2, kWhite);
  else
    b.AddBox(p.center, p.size, kWhite);
}

// A cylinder lies along its odd dimension: wheels along x, trunks and posts along y.
void AddCylinder(engine::MeshBuilder& b, const ModelPart& p) {
  if (p.size.x < p.size.y * 0.75f && std::abs(p.size.y - p.size.z) < 1e-3f)
    b.AddCylinder(p.center, p.size.y * 0.5f, p.size.x, 10, engine::Axis::X, kWhite);
  else
    b.AddCylinder(p.center, p.size.x * 0.5f, p.size.y, 10, engine::Axis::Y, kWhite);
}

// The curved world bends vertices, not faces: a long flat box (road,
// verge, edge line) is cut into short slices along z so that it bends with
// the road instead of cutting under it.
constexpr float kSliceLength = 2;

void AddSlicedBox(engine::MeshBuilder& b, const ModelPart& p) {
  const int slices = static_cast<int>(std::ceil(p.size.z / kSliceLength));
  const float length = p.size.z / static_cast<float>(slices);
  const float start = p.center.z - p.size.z * 0.5f + length * 0.5f;
  for (int i = 0; i < slices; ++i)
    b.AddBox({p.center.x, p.center.y, start + length * static_cast<float>(i)}, {p.size.x, p.size.y, length}, kWhite);
}

// A faceted ellipsoid filling the part's box: the rounded crowns of trees
// and bushes, flat shaded like the rest of the low-poly world.
void AddSphere(engine::MeshBuilder& b, const ModelPart& p) {
  constexpr int kSides = 9, kRings = 6;
  auto at = [&](int ring, int side) {
    const float v = engine::kPi * static_cast<float>(ring) / kRings;
    const float u = 2 * engine::kPi * static_cast<float>(side) / kSides;
    return p.center + engine::Vec3{std::sin(v) * std::cos(u) * p.size.x * 0.5f, std::cos(v) * p.size.y * 0.5f,
                                   std::sin(v) * std::sin(u) * p.size.z * 0.5f};
  };
  for (int ring = 0; ring < kRings; ++ring)
    for (int side = 0; side < kSides; ++side) {
      const engine::Vec3 a = at(ring, side), c = at(ring + 1, side), d = at(ring + 1, side + 1), e = at(ring, side + 1);
      if (ring > 0) b.AddTriangle(a, e, d, kWhite);
      if (ring < kRings - 1) b.AddTriangle(a, d, c, kWhite);
    }
}

void AddPart(engine::MeshBuilder& b, const ModelPart& p) {
  switch (p.shape) {
    case ModelPart::Shape::Box:
      if (p.size.z > kSliceLength * 1.5f)
        AddSlicedBox(b, p);
      else
        AddBox(b, p);
      break;
    case ModelPart::Shape::Cylinder: AddCylinder(b, p); break;
    case ModelPart::Shape::Wedge: b.AddWedge(p.center, p.size, kWhite); break;
    case ModelPart::Shape::Cone:
      b.AddCone(p.center - engine::Vec3{0, std::abs(p.size.y) * 0.5f, 0}, p.size.x * 0.5f, std::abs(p.size.y), 10, kWhite);
      break;
    case ModelPart::Shape::Disc: b.AddCylinder(p.center, p.size.x * 0.5f, p.size.y, 20, engine::Axis::Y, kWhite); break;
    case ModelPart::Shape::Sphere: AddSphere(b, p); break;
  }
}

std::shared_ptr<const engine::Mesh> Arrow(float scale) {
  engine::MeshBuilder b;
  // Drawn upside down by its object: the point faces the car.
  b.AddCone({0, 0.1f, 0}, 0.32f * scale, 0.45f * scale, 4, kWhite);
  b.AddBox({0, 0.05f * scale, 0}, engine::Vec3{0.22f, 0.12f, 0.22f} * scale, kWhite);
  return std::make_shared<const engine::Mesh>(b.Build());
}

std::shared_ptr<const engine::Mesh> Star(float scale) {
  engine::MeshBuilder b;
  b.AddCone({0, 0.1f, 0}, 0.36f * scale, 0.45f * scale, 5, kWhite);
  b.AddCylinder({0, 0.06f * scale, 0}, 0.3f * scale, 0.12f * scale, 10, engine::Axis::Y, kWhite);
  return std::make_shared<const engine::Mesh>(b.Build());
}

// The close-call marker: a flat ring of eight spikes, open in the middle, so
// that it reads apart from the plain disc of an ordinary lane change by its
// outline alone. Up-facing, `across` units across its spikes.
std::shared_ptr<const engine::Mesh> Burst(float across) {
  constexpr int kSpikes = 8;
  const float kOuter = 0.5f * across, kInner = 0.34f * across, kHole = 0.2f * across;
  engine::MeshBuilder b;
  auto at = [](float radius, float angle) { return engine::Vec3{radius * std::cos(angle), 0, radius * std::sin(angle)}; };
  // Counter-clockwise seen from above (+y): from +x towards +z is clockwise there.
  auto up = [&](engine::Vec3 p, engine::Vec3 q, engine::Vec3 r) { b.AddTriangle(p, r, q, kWhite); };
  const float step = engine::kPi / kSpikes;
  for (int i = 0; i < 2 * kSpikes; ++i) {
    const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
    const float r0 = i % 2 == 0 ? kOuter : kInner, r1 = i % 2 == 0 ? kInner : kOuter;
    up(at(kHole, a0), at(r0, a0), at(r1, a1));
    up(at(kHole, a0), at(r1, a1), at(kHole, a1));
  }
  return std::make_shared<const engine::Mesh>(b.Build());
}

}  // namespace

std::shared_ptr<const engine::Mesh> BuildModelMesh(const ModelDescription& model) {
  engine::MeshBuilder b;
  for (size_t slot = 0; slot < model.slotColors.size(); ++slot) {
    if (slot > 0) b.BeginSubMesh();
    for (const ModelPart& p : model.parts)
      if (p.slot == static_cast<int>(slot)) AddPart(b, p);
  }
  return std::make_shared<const engine::Mesh>(b.Build());
}

std::shared_ptr<const engine::Mesh> NamedMesh(std::string_view name) {
  static const std::map<std::string, std::shared_ptr<const engine::Mesh>, std::less<>> meshes = {
      {"IndicatorArrow", Arrow(1)},
      {"IndicatorArrowOutline", Arrow(1.18f)},
      {"IndicatorStar", Star(1)},
      {"IndicatorStarOutline", Star(1.18f)},
      {"CloseCallBurst", Burst(2.6f)}};
  auto it = meshes.find(name);
  return it == meshes.end() ? nullptr : it->second;
}

bool NamedMaterialColor(std::string_view name, engine::Color& out) {
  if (name == "IndicatorDefault") {
    out = {1, 1, 1, 1};
    return true;
  }
  if (name == "IndicatorGold") {
    out = {1, 0.8f, 0.2f, 1};
    return true;
  }
  return false;
}

}  // namespace content
