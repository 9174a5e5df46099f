#pragma once
// Visibility culling against a camera's culling matrix, with bounds that
// account for the curved-world drop so bent geometry is never culled early.
#include "engine/graphics/mesh.hpp"
#include "engine/math.hpp"

namespace render {

struct Plane {
  engine::Vec3 normal;
  float d = 0;  // inside when Dot(normal, p) + d >= 0
};

struct Frustum {
  Plane planes[6];
  // The six planes of a projection × view matrix (clip space −w..w).
  static Frustum FromMatrix(const engine::Mat4& m);
  // False only when the box lies wholly outside one plane.
  bool Intersects(const engine::MeshBounds& box) const;
};

// The world-space box around local bounds moved by model.
engine::MeshBounds TransformBounds(const engine::MeshBounds& local, const engine::Mat4& model);
// The box that holds world bounds once bent by the curved-world rule.
engine::MeshBounds CurvedBounds(const engine::MeshBounds& world);

}  // namespace render
