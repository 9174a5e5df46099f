/*
 * Checks the generated box, road slab and ground meshes for winding and placement. One helper
 * walks the index list and compares each triangle's winding with its normal, and a local lambda
 * finds the extent of the vertices.
 */
#include "render/mesh.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace render {
namespace {

using engine::Vec3;

// Back-face culling keeps counter-clockwise triangles: every triangle must
// wind counter-clockwise seen from outside, i.e. along its face normal.
void ExpectOutwardTriangles(const MeshData& mesh) {
  // The loop below reads three indices at a time and would run past the end of an incomplete
  // triangle.
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vertex& a = mesh.vertices[mesh.indices[i]];
    const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    // The cross product of two edges points towards the side from which the triangle looks
    // counter-clockwise. A triangle without area gives 0 and fails as well.
    Vec3 winding = engine::Cross(b.position - a.position, c.position - a.position);
    EXPECT_GT(engine::Dot(winding, a.normal), 0) << "triangle " << i / 3;
  }
}

TEST(MeshData, BoxesAndGroundFaceOutwards) {
  ExpectOutwardTriangles(MakeBox({2, 1, 4}));
  ExpectOutwardTriangles(MakeRoadSlab(10, 100, 0.2f));
  MeshData ground;
  ground.AddGroundQuad(-5, 5, 0, 20, 0);
  ExpectOutwardTriangles(ground);
}

TEST(MeshData, BoxSitsOnTheGroundAndRoadTopIsAtZero) {
  auto bounds = [](const MeshData& mesh, Vec3& lo, Vec3& hi) {
    // Starting from the first vertex needs a mesh that is not empty.
    lo = hi = mesh.vertices.front().position;
    for (const Vertex& v : mesh.vertices) {
      lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
      hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
  };
  Vec3 lo, hi;
  bounds(MakeBox({2, 1, 4}), lo, hi);
  EXPECT_EQ(lo, (Vec3{-1, 0, -2}));
  EXPECT_EQ(hi, (Vec3{1, 1, 2}));
  bounds(MakeRoadSlab(10, 100, 0.2f), lo, hi);
  EXPECT_EQ(lo, (Vec3{-5, -0.2f, 0}));
  EXPECT_EQ(hi, (Vec3{5, 0, 100}));
}

}  // namespace
}  // namespace render
