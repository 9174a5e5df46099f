/*
 * Checks the geometry that MeshBuilder and the ready-made models produce. A builder test adds
 * shapes, takes the mesh with Build and compares counts, bounds or texture coordinates with values
 * worked out by hand. ExpectOutwardFaces is the shared check on winding and normals; it gets its
 * reference point from Centroid and is told whether the mesh is one convex solid, since only then
 * is "outwards" measurable from a single centre. The remaining tests cover how a mesh is split
 * into slots and how its identity, version and bounds react to copying and editing.
 */
#include "engine/graphics/mesh_builder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/models.hpp"

namespace engine {
namespace {

// Averages the vertices, not the volume. For a convex solid that average still lies inside it,
// which is all the outward test needs. The mesh must have at least one position, as the sum is
// divided by their number.
Vec3 Centroid(const Mesh& m) {
  Vec3 sum;
  for (const Vec3& p : m.positions) sum += p;
  return sum / static_cast<float>(m.positions.size());
}

// Every triangle winds counter-clockwise around its stored normal, the
// normal has unit length, and on a closed convex solid it points away
// from the solid's centre.
void ExpectOutwardFaces(const Mesh& m, bool convexSolid) {
  // The loop below reads three indices at a time, so a leftover one or two would run past the end.
  // A failed ASSERT leaves only this helper; the calling test carries on.
  ASSERT_EQ(m.indices.size() % 3, 0u);
  Vec3 centre = Centroid(m);
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
    // The first corner's normal stands for the whole triangle, which fits flat shading, where a
    // face does not share its vertices with its neighbours.
    Vec3 n = m.normals[m.indices[i]];
    EXPECT_NEAR(n.Length(), 1.0f, 1e-4f) << "triangle " << i / 3;
    // The cross product is twice the triangle's area in length, so the strict comparison also
    // rejects a triangle that has collapsed to a line or point.
    EXPECT_GT(Dot(Cross(b - a, c - a), n), 0) << "triangle " << i / 3;
    if (convexSolid) {
      EXPECT_GT(Dot((a + b + c) / 3.0f - centre, n), -1e-4f) << "triangle " << i / 3;
    }
  }
}

TEST(MeshBuilder, SolidsHaveTheExpectedFacetsAndFaceOutwards) {
  struct Case {
    std::string name;
    std::function<void(MeshBuilder&)> build;
    size_t triangles;
  };
  // A cylinder of n sides takes two triangles per side and n per cap, 4n in all: 8 sides give 32.
  // The cone has 7 side triangles and 7 in its base. The wedge has three rectangular faces and two
  // triangular ends: 3 * 2 + 2 = 8.
  const Case cases[] = {
      {"box", [](MeshBuilder& b) { b.AddBox({1, 2, 3}, {2, 1, 4}, {}); }, 12},
      {"cylinder x", [](MeshBuilder& b) { b.AddCylinder({0, 1, 0}, 0.5f, 2, 8, Axis::X, {}); }, 8 * 4},
      {"cylinder y", [](MeshBuilder& b) { b.AddCylinder({0, 1, 0}, 0.5f, 2, 6, Axis::Y, {}); }, 6 * 4},
      {"cylinder z", [](MeshBuilder& b) { b.AddCylinder({0, 1, 0}, 0.5f, 2, 5, Axis::Z, {}); }, 5 * 4},
      {"cone", [](MeshBuilder& b) { b.AddCone({0, 0, 0}, 1, 2, 7, {}); }, 7 * 2},
      {"wedge", [](MeshBuilder& b) { b.AddWedge({0, 0.5f, 0}, {2, 1, 3}, {}); }, 8},
      // 4 corners × 3 facets + 4 straight sides = 16 side quads, 16 triangles per cap.
      {"rounded box", [](MeshBuilder& b) { b.AddRoundedBox({0, 1, 0}, {2, 1, 4}, 0.3f, 3, {}); }, 16 * 2 + 16 * 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshBuilder b;
    c.build(b);
    Mesh m = b.Build();
    EXPECT_EQ(m.TriangleCount(), c.triangles);
    EXPECT_EQ(m.normals.size(), m.positions.size());
    EXPECT_EQ(m.colors.size(), m.positions.size());
    EXPECT_EQ(m.uvs.size(), m.positions.size());
    ExpectOutwardFaces(m, true);
  }
}

TEST(MeshBuilder, BoxBoundsAndFlatNormals) {
  MeshBuilder b;
  b.AddBox({1, 2, 3}, {2, 1, 4}, {1, 0, 0, 1});
  Mesh m = b.Build();
  EXPECT_EQ(m.VertexCount(), 24u);  // four corners per face: flat shading
  EXPECT_EQ(m.GetBounds().min, (Vec3{0, 1.5f, 1}));
  EXPECT_EQ(m.GetBounds().max, (Vec3{2, 2.5f, 5}));
  EXPECT_EQ(m.colors[0], (Color{1, 0, 0, 1}));
}

TEST(MeshBuilder, PlanesAndStripsFaceUpWithDistanceAlongV) {
  MeshBuilder b;
  b.AddPlane({0, 0, 0}, {4, 6}, {});
  const Vec3 line[] = {{0, 0, 0}, {0, 0, 2}, {0, 0, 5}};
  b.AddStrip(line, 1.0f, {});
  Mesh m = b.Build();
  // The plane is one quad; three strip points make two sections of one quad each, hence four more
  // triangles.
  EXPECT_EQ(m.TriangleCount(), 2u + 4u);
  ExpectOutwardFaces(m, false);
  for (const Vec3& n : m.normals) EXPECT_EQ(n, Vec3::Up());
  // The strip's last pair of vertices sits 5 units along, 0.5 to each side.
  size_t last = m.VertexCount() - 1;
  EXPECT_FLOAT_EQ(m.uvs[last].y, 5.0f);
  EXPECT_FLOAT_EQ(std::fabs(m.positions[last].x), 0.5f);
  EXPECT_EQ(m.GetBounds().max.z, 5.0f);
}

TEST(MeshBuilder, SubMeshSlotsCountEveryCallIncludingEmptyOnes) {
  MeshBuilder b;
  b.BeginSubMesh();  // with nothing before it: starts slot 0
  b.AddBox({}, {1, 1, 1}, {});
  b.BeginSubMesh();
  b.BeginSubMesh();  // slot 1 stays empty
  b.AddPlane({}, {1, 1}, {});
  Mesh m = b.Build();
  // The first call opens no extra slot in front of the box, so three calls give three slots. The
  // box fills 12 * 3 = 36 indices, the empty slot adds none, and the plane therefore starts at 36
  // with 2 * 3 = 6.
  ASSERT_EQ(m.SubMeshCount(), 3u);
  EXPECT_EQ(m.subMeshes[0].indexCount, 36u);
  EXPECT_EQ(m.subMeshes[1].indexCount, 0u);
  EXPECT_EQ(m.subMeshes[2].firstIndex, 36u);
  EXPECT_EQ(m.subMeshes[2].indexCount, 6u);
  EXPECT_EQ(b.VertexCount(), 0u) << "Build leaves the builder empty";
}

TEST(Mesh, CopiesAreNewMeshesAndEditsBumpTheVersion) {
  MeshBuilder b;
  b.AddBox({}, {1, 1, 1}, {});
  Mesh m = b.Build();
  Mesh copy = m;
  EXPECT_NE(copy.Id(), m.Id());
  uint64_t v = m.Version();
  m.positions[0].y = 10;
  // Positions are written directly, so the mesh has to be told: after this call the version has
  // risen and the bounds take in the vertex lifted to 10.
  m.MarkChanged();
  EXPECT_GT(m.Version(), v);
  EXPECT_EQ(m.GetBounds().max.y, 10.0f);
}

TEST(Models, StandOnTheGroundAndCarsPaintTheirSecondSlot) {
  struct Case {
    const char* name;
    Mesh mesh;
    size_t slots;
  };
  Case cases[] = {{"car", MakeCarMesh(), 2},          {"cone", MakeConeMesh(), 1},
                  {"barrier", MakeBarrierMesh(), 1},  {"tree", MakeTreeMesh(), 1},
                  {"lamp post", MakeLampPostMesh(), 1}, {"building", MakeBuildingMesh({6, 8, 7}, {1, 0.8f, 0.6f, 1}), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.mesh.SubMeshCount(), c.slots);
    EXPECT_GT(c.mesh.TriangleCount(), 10u);
    EXPECT_NEAR(c.mesh.GetBounds().min.y, 0.0f, 0.01f);
    // Models are put together from several parts, so a face may rightly point towards the common
    // centre; only winding and normal length are checked.
    ExpectOutwardFaces(c.mesh, false);
  }
  // The body slot is white, so "_BaseColor" alone decides the paint.
  Mesh car = MakeCarMesh();
  const SubMesh& body = car.subMeshes[1];
  // A slot is a range of indices, not of vertices, so colours have to be looked up through the
  // index list.
  for (uint32_t i = body.firstIndex; i < body.firstIndex + body.indexCount; ++i)
    EXPECT_EQ(car.colors[car.indices[i]], (Color{1, 1, 1, 1}));
  EXPECT_NEAR(car.GetBounds().max.z - car.GetBounds().min.z, CarShape{}.length, 0.05f);
}

}  // namespace
}  // namespace engine
