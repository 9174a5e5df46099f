/*
 * Turns simple shapes into one growing mesh. The solid shapes compute corners and pass them to
 * AddTriangle or AddQuad, which derive the normal from the corner order, so that order alone
 * decides which way a face looks. AddStrip writes its vertices itself and shares them between
 * neighbouring segments. BeginSubMesh and Build cut the index list into ranges, and Build then
 * resets the builder for the next mesh.
 */
#include "engine/graphics/mesh_builder.hpp"

#include <cassert>
#include <cmath>
#include <vector>

namespace engine {
namespace {

Vec3 FaceNormal(Vec3 a, Vec3 b, Vec3 c) { return Cross(b - a, c - a).Normalized(); }

// Maps (u, v, along) of a unit profile onto the world axes for a given axis.
Vec3 OnAxis(Axis axis, float u, float v, float along) {
  switch (axis) {
    case Axis::X: return {along, u, v};
    case Axis::Y: return {u, along, v};
    case Axis::Z: return {u, v, along};
  }
  return {};
}

}  // namespace

// Grows all four arrays together, which keeps them at the equal lengths MarkChanged asserts.
void MeshBuilder::Push(Vec3 p, Vec3 n, Color c, Vec2 uv) {
  mesh_.positions.push_back(p);
  mesh_.normals.push_back(n);
  mesh_.colors.push_back(c);
  mesh_.uvs.push_back(uv);
}

void MeshBuilder::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
  Vec3 n = FaceNormal(a, b, c);
  // Must be read before the pushes: it is the index the first new vertex will get.
  auto base = static_cast<uint32_t>(mesh_.positions.size());
  Push(a, n, color);
  Push(b, n, color);
  Push(c, n, color);
  for (uint32_t i = 0; i < 3; ++i) mesh_.indices.push_back(base + i);
}

// The normal comes from a, b and c only, so d has to lie in their plane. The quad is split along
// the diagonal from a to c.
void MeshBuilder::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
  Vec3 n = FaceNormal(a, b, c);
  auto base = static_cast<uint32_t>(mesh_.positions.size());
  Push(a, n, color, {0, 0});
  Push(b, n, color, {1, 0});
  Push(c, n, color, {1, 1});
  Push(d, n, color, {0, 1});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh_.indices.push_back(base + i);
}

void MeshBuilder::AddBox(Vec3 center, Vec3 size, Color color) {
  Vec3 h = size * 0.5f;
  Vec3 lo = center - h, hi = center + h;
  // Faces follow in the order +x, -x, +y, -y, +z, -z. In the first, the edges run along +y and
  // then +z, whose cross product is +x, pointing outwards.
  AddQuad({hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}, color);
  AddQuad({lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z}, color);
  AddQuad({lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, color);
  AddQuad({lo.x, lo.y, hi.z}, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, color);
  AddQuad({hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}, color);
  AddQuad({lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}, color);
}

void MeshBuilder::AddRoundedBox(Vec3 center, Vec3 size, float radius, int segments, Color color) {
  assert(segments >= 1 && "AddRoundedBox: at least one facet per corner");
  Vec3 h = size * 0.5f;
  // A radius beyond the smaller half extent would make the corner centres cross over, so it is
  // capped there.
  float r = std::fmin(radius, std::fmin(h.x, h.y));
  // Profile in x-y, counter-clockwise seen from +z.
  std::vector<Vec2> profile;
  const Vec2 corners[4] = {{h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}, {h.x - r, -h.y + r}};
  for (int c = 0; c < 4; ++c)
    for (int s = 0; s <= segments; ++s) {
      // Corner c sweeps the quarter turn that starts at c × 90 degrees: with two segments, corner
      // 1 gives 90, 135 and 180. Both ends are included, so the straight sides arise between the
      // last point of one corner and the first of the next.
      float a = (static_cast<float>(c) + static_cast<float>(s) / static_cast<float>(segments)) * kPi * 0.5f;
      profile.push_back({corners[c].x + r * std::cos(a), corners[c].y + r * std::sin(a)});
    }
  const float zf = center.z + h.z, zb = center.z - h.z;
  const size_t n = profile.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 p = profile[i], q = profile[(i + 1) % n];
    // Neighbouring points coincide when the radius is 0 or uses up a whole half extent; such an
    // edge has no area and no usable normal.
    if ((p - q).Length() < 1e-6f) continue;
    // The profile runs counter-clockwise, so going from q back to p makes the side face outwards.
    AddQuad({center.x + q.x, center.y + q.y, zb}, {center.x + q.x, center.y + q.y, zf},
            {center.x + p.x, center.y + p.y, zf}, {center.x + p.x, center.y + p.y, zb}, color);
  }
  Vec3 front{center.x, center.y, zf}, back{center.x, center.y, zb};
  for (size_t i = 0; i < n; ++i) {
    Vec2 p = profile[i], q = profile[(i + 1) % n];
    if ((p - q).Length() < 1e-6f) continue;
    // The caps are fans around the centre, which works because the profile is convex; the back one
    // swaps p and q to face -z.
    AddTriangle(front, {center.x + p.x, center.y + p.y, zf}, {center.x + q.x, center.y + q.y, zf}, color);
    AddTriangle(back, {center.x + q.x, center.y + q.y, zb}, {center.x + p.x, center.y + p.y, zb}, color);
  }
}

void MeshBuilder::AddCylinder(Vec3 center, float radius, float length, int sides, Axis axis, Color color) {
  assert(sides >= 3 && "AddCylinder: at least three sides");
  float half = length * 0.5f;
  // The profile (u, v) runs counter-clockwise seen from the +axis end when
  // (u, v, along) is right-handed; Axis::X maps (u, v, along) to (y, z, x),
  // Axis::Y to (x, z, y) with a flipped handedness, so reverse it there.
  float turn = axis == Axis::Y ? -1.0f : 1.0f;
  // Corner i + 1 may equal sides, which is a full turn and lands on corner 0 again up to rounding,
  // so no wrap of the index is needed.
  auto at = [&](int i, float along) {
    float a = turn * 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    return center + OnAxis(axis, radius * std::cos(a), radius * std::sin(a), along);
  };
  Vec3 top = center + OnAxis(axis, 0, 0, half), bottom = center + OnAxis(axis, 0, 0, -half);
  for (int i = 0; i < sides; ++i) {
    AddQuad(at(i, -half), at(i + 1, -half), at(i + 1, half), at(i, half), color);
    AddTriangle(top, at(i, half), at(i + 1, half), color);
    AddTriangle(bottom, at(i + 1, -half), at(i, -half), color);
  }
}

void MeshBuilder::AddCone(Vec3 base, float radius, float height, int sides, Color color) {
  assert(sides >= 3 && "AddCone: at least three sides");
  auto rim = [&](int i) {
    // The angle is negative because turning from +x towards +z is clockwise seen from above, and
    // the faces need the opposite order.
    float a = -2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    return base + Vec3{radius * std::cos(a), 0, radius * std::sin(a)};
  };
  Vec3 apex = base + Vec3{0, height, 0};
  for (int i = 0; i < sides; ++i) {
    AddTriangle(apex, rim(i), rim(i + 1), color);
    AddTriangle(base, rim(i + 1), rim(i), color);
  }
}

void MeshBuilder::AddWedge(Vec3 center, Vec3 size, Color color) {
  Vec3 h = size * 0.5f;
  Vec3 lo = center - h, hi = center + h;
  // Cross-section in z-y: back-bottom, front-bottom, back-top.
  Vec3 lbb{lo.x, lo.y, lo.z}, lfb{lo.x, lo.y, hi.z}, lbt{lo.x, hi.y, lo.z};
  Vec3 rbb{hi.x, lo.y, lo.z}, rfb{hi.x, lo.y, hi.z}, rbt{hi.x, hi.y, lo.z};
  // The slope's normal is proportional to (0, size.z, size.y): a ramp 2 high and 4 long gives (0,
  // 4, 2) before normalising, up and forward.
  AddQuad(lbt, lfb, rfb, rbt, color);     // slope
  AddQuad(lbb, lbt, rbt, rbb, color);     // back
  AddQuad(lfb, lbb, rbb, rfb, color);     // bottom
  AddTriangle(lbb, lfb, lbt, color);      // left side (-x)
  AddTriangle(rbb, rbt, rfb, color);      // right side (+x)
}

void MeshBuilder::AddPlane(Vec3 center, Vec2 size, Color color) {
  float hx = size.x * 0.5f, hz = size.y * 0.5f;
  // With AddQuad's UVs and this corner order, u runs along +z and v along +x.
  AddQuad(center + Vec3{-hx, 0, -hz}, center + Vec3{-hx, 0, hz}, center + Vec3{hx, 0, hz}, center + Vec3{hx, 0, -hz},
          color);
}

void MeshBuilder::AddStrip(std::span<const Vec3> line, float width, Color color) {
  // A single point has no direction, so nothing is added.
  if (line.size() < 2) return;
  float v = 0;
  auto base = static_cast<uint32_t>(mesh_.positions.size());
  for (size_t i = 0; i < line.size(); ++i) {
    // An end point takes the direction of its one segment; an inner point takes the line between
    // its two neighbours, so both adjoining segments share one edge there.
    Vec3 dir = (i + 1 < line.size() ? line[i + 1] - line[i] : line[i] - line[i - 1]);
    if (i > 0 && i + 1 < line.size()) dir = line[i + 1] - line[i - 1];
    // Flattening keeps the ribbon level across its width even on a climb, and means the points
    // compared must differ in x or z.
    dir.y = 0;
    dir = dir.Normalized();
    // Left of the direction of travel, seen from above, is Cross(up, dir).
    Vec3 side = Cross(Vec3::Up(), dir) * (width * 0.5f);
    // The distance includes height: a step of 3 up and 4 forward adds 5 to v.
    if (i > 0) v += Distance(line[i], line[i - 1]);
    Push(line[i] + side, Vec3::Up(), color, {0, v});
    Push(line[i] - side, Vec3::Up(), color, {1, v});
  }
  for (uint32_t i = 0; i + 1 < line.size(); ++i) {
    // Point i owns vertices base + 2i (left) and base + 2i + 1 (right), so three points give 6
    // vertices and 12 indices.
    uint32_t a = base + 2 * i;
    for (uint32_t k : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) mesh_.indices.push_back(k);
  }
}

void MeshBuilder::CloseSubMesh() {
  auto end = static_cast<uint32_t>(mesh_.indices.size());
  mesh_.subMeshes.push_back({subMeshStart_, end - subMeshStart_});
  subMeshStart_ = end;
}

void MeshBuilder::BeginSubMesh() {
  // A first call with nothing before it starts slot 0 rather than closing an empty one.
  if (!started_) {
    started_ = true;
    if (mesh_.indices.empty()) return;
  }
  // Geometry added before the first call ends up in slot 0 here; two calls in a row leave an empty
  // slot between them.
  CloseSubMesh();
}

Mesh MeshBuilder::Build() {
  // Closing comes before MarkChanged, which would otherwise find no ranges in a one-slot mesh and
  // add its own, giving the same triangles two slots.
  CloseSubMesh();
  mesh_.MarkChanged();
  Mesh out = std::move(mesh_);
  // The move leaves the old id behind in mesh_, so a fresh Mesh is needed to give the next build
  // its own id and a version from 0.
  mesh_ = Mesh();
  subMeshStart_ = 0;
  started_ = false;
  return out;
}

}  // namespace engine
