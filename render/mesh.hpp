#pragma once
// Flat-shaded low-poly geometry: built on the CPU as triangles with
// per-face normals, then uploaded once.
#include <cstdint>
#include <vector>

#include "engine/math.hpp"
#include "render/gl.hpp"

namespace render {

struct Vertex {
  engine::Vec3 position;
  engine::Vec3 normal;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint16_t> indices;

  // An axis-aligned box of this size centred on center.
  void AddBox(engine::Vec3 center, engine::Vec3 size);
  // A quad facing up (+y) at height y, spanning x0..x1 and z0..z1.
  void AddGroundQuad(float x0, float x1, float z0, float z1, float y);
};

// A box of size centred on the origin with its base at y = 0.
MeshData MakeBox(engine::Vec3 size);
// The road surface: a slab of the given width and length along +z from
// z = 0, thickness units high, its top at y = 0.
MeshData MakeRoadSlab(float width, float length, float thickness);

// Vertex layout: attribute 0 position, attribute 1 normal.
class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  void Upload(const MeshData& data);
  void Draw() const;

 private:
  GLuint vao_ = 0;
  GLuint buffers_[2] = {0, 0};
  GLsizei indexCount_ = 0;
};

}  // namespace render
