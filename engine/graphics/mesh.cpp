/*
 * Gives a mesh the id and version by which a renderer can tell whether its uploaded data is
 * current. A new or copied mesh draws a fresh id, while copy assignment keeps the target's id and
 * raises its version. After editing the arrays, MarkChanged must run last, since it derives the
 * bounds from them.
 */
#include "engine/graphics/mesh.hpp"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace engine {
namespace {
uint64_t NextMeshId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

Mesh::Mesh(const Mesh& other)
    : positions(other.positions),
      normals(other.normals),
      colors(other.colors),
      uvs(other.uvs),
      indices(other.indices),
      subMeshes(other.subMeshes),
      bounds_(other.bounds_),
      version_(other.version_),
      id_(NextMeshId()) {}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  positions = other.positions;
  normals = other.normals;
  colors = other.colors;
  uvs = other.uvs;
  indices = other.indices;
  subMeshes = other.subMeshes;
  bounds_ = other.bounds_;
  // Counts on from the target's own version: copying the source's could repeat a number already
  // uploaded under this id, as when both stand at 2.
  ++version_;
  return *this;
}

void Mesh::MarkChanged() {
  assert(normals.size() == positions.size() && "Mesh: one normal per position");
  assert((colors.empty() || colors.size() == positions.size()) && "Mesh: colours are per position");
  assert((uvs.empty() || uvs.size() == positions.size()) && "Mesh: UVs are per position");
  assert(indices.size() % 3 == 0 && "Mesh: indices form triangles");
  // Without a range nothing would take a material slot, so 36 loose indices become the one
  // sub-mesh {0, 36}.
  if (subMeshes.empty() && !indices.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
  bounds_ = MeshBounds{};
  if (!positions.empty()) {
    bounds_.min = bounds_.max = positions[0];
    for (const Vec3& p : positions) {
      bounds_.min = {std::min(bounds_.min.x, p.x), std::min(bounds_.min.y, p.y), std::min(bounds_.min.z, p.z)};
      bounds_.max = {std::max(bounds_.max.x, p.x), std::max(bounds_.max.y, p.y), std::max(bounds_.max.z, p.z)};
    }
  }
  ++version_;
}

}  // namespace engine
