#pragma once
// Builds flat-shaded low-poly meshes: every face gets its own vertices with
// the face normal and a vertex colour (multiplied by the material's
// "_BaseColor" when drawn). Triangles wind counter-clockwise seen from the
// side their normal points to, the side that back-face culling keeps.
#include <span>

#include "engine/graphics/mesh.hpp"

namespace engine {

enum class Axis : uint8_t { X, Y, Z };

class MeshBuilder {
 public:
  // Starts the next material slot (empty slots are kept, so slot numbers
  // stay as counted); geometry before the first call is slot 0.
  void BeginSubMesh();

  void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color color);
  // Corners a, b, c, d in counter-clockwise order seen from the front.
  void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);
  void AddBox(Vec3 center, Vec3 size, Color color);
  // A box whose edges along z are rounded with `segments` facets per corner
  // (a rounded-rectangle profile in x-y swept along z): car bodies, cabins.
  void AddRoundedBox(Vec3 center, Vec3 size, float radius, int segments, Color color);
  // A prism of `sides` facets around the axis, centred on center.
  void AddCylinder(Vec3 center, float radius, float length, int sides, Axis axis, Color color);
  // A cone standing on base (pointing up +y).
  void AddCone(Vec3 base, float radius, float height, int sides, Color color);
  // A ramp: full height at the back (−z), zero at the front (+z).
  void AddWedge(Vec3 center, Vec3 size, Color color);
  // An up-facing rectangle of size.x by size.z at center, with UVs 0..1.
  void AddPlane(Vec3 center, Vec2 size, Color color);
  // An up-facing ribbon of `width` along the polyline; u runs across (0..1),
  // v is the distance along the line.
  void AddStrip(std::span<const Vec3> line, float width, Color color);

  size_t VertexCount() const { return mesh_.positions.size(); }
  // The mesh built so far; the builder is empty afterwards.
  Mesh Build();

 private:
  void Push(Vec3 p, Vec3 n, Color c, Vec2 uv = {});
  void CloseSubMesh();
  Mesh mesh_;
  uint32_t subMeshStart_ = 0;
  bool started_ = false;
};

}  // namespace engine
