#pragma once
// Triangle geometry in object space: positions and normals, optional
// per-vertex colours and UVs, and index ranges (sub-meshes) that each take
// one material slot of a MeshRenderer. The renderer uploads a mesh once and
// again only when its version changes.
#include <cstdint>
#include <vector>

#include "engine/math.hpp"

namespace engine {

struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct MeshBounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Extents() const { return (max - min) * 0.5f; }
};

class Mesh {
 public:
  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  Mesh(Mesh&&) noexcept = default;
  Mesh& operator=(Mesh&&) noexcept = default;

  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Color> colors;  // empty, or one per position (white = untinted)
  std::vector<Vec2> uvs;      // empty, or one per position
  std::vector<uint32_t> indices;
  std::vector<SubMesh> subMeshes;

  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }
  size_t SubMeshCount() const { return subMeshes.size(); }
  const MeshBounds& GetBounds() const { return bounds_; }

  // Call after editing the arrays: recomputes the bounds, checks the arrays
  // agree (asserts) and bumps the version so the renderer re-uploads.
  void MarkChanged();
  uint64_t Version() const { return version_; }
  // Unique for the life of the process; copies get a new one.
  uint64_t Id() const { return id_; }

 private:
  MeshBounds bounds_;
  uint64_t version_ = 0;
  uint64_t id_;
};

}  // namespace engine
