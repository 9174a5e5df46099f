/*
 * Builds boxes and ground quads on the CPU and holds their GL copies. The shapes go through
 * AddFace, which gives each face four vertices of its own, so a box corner carries a different
 * normal for each face it touches. Mesh::Upload copies the arrays into two buffers tied to one
 * vertex array, after which Draw needs only that array and the index count. Uploading, drawing and
 * destroying an uploaded mesh need the GL context current.
 */
#include "render/mesh.hpp"

#include <cassert>
#include <cstddef>

namespace render {
namespace {

using engine::Vec3;

void AddFace(MeshData& mesh, Vec3 normal, const Vec3 (&corners)[4]) {
  assert(mesh.vertices.size() + 4 <= 65536 && "MeshData: more vertices than 16-bit indices reach");
  auto base = static_cast<uint16_t>(mesh.vertices.size());
  for (const Vec3& c : corners) mesh.vertices.push_back({c, normal});
  // The two triangles share the diagonal from corner 0 to corner 2. For a mesh's second face base
  // is 4, which gives 4, 5, 6 and 4, 6, 7.
  for (uint16_t i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(static_cast<uint16_t>(base + i));
}

}  // namespace

void MeshData::AddBox(Vec3 center, Vec3 size) {
  Vec3 h = size * 0.5f;
  Vec3 lo = center - h, hi = center + h;
  // Corners run counter-clockwise seen from outside each face.
  AddFace(*this, {1, 0, 0}, {{hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}});
  AddFace(*this, {-1, 0, 0}, {{lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z}});
  AddFace(*this, {0, 1, 0}, {{lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}});
  AddFace(*this, {0, -1, 0}, {{lo.x, lo.y, hi.z}, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}});
  AddFace(*this, {0, 0, 1}, {{hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}});
  AddFace(*this, {0, 0, -1}, {{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}});
}

void MeshData::AddGroundQuad(float x0, float x1, float z0, float z1, float y) {
  // Needs x0 < x1 and z0 < z1: swapping one pair reverses the winding while the normal still
  // points up.
  AddFace(*this, {0, 1, 0}, {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}});
}

MeshData MakeBox(Vec3 size) {
  MeshData mesh;
  mesh.AddBox({0, size.y * 0.5f, 0}, size);
  return mesh;
}

MeshData MakeRoadSlab(float width, float length, float thickness) {
  MeshData mesh;
  // A thickness of 0.2 and a length of 10 put the centre at (0, -0.1, 5), so the slab spans y from
  // -0.2 to 0 and z from 0 to 10.
  mesh.AddBox({0, -thickness * 0.5f, length * 0.5f}, {width, thickness, length});
  return mesh;
}

Mesh::~Mesh() {
  if (buffers_[0]) glDeleteBuffers(2, buffers_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void Mesh::Upload(const MeshData& data) {
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(2, buffers_);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound first; Draw then finds the indices
  // without binding a buffer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glBindVertexArray(0);
  indexCount_ = static_cast<GLsizei>(data.indices.size());
}

void Mesh::Draw() const {
  if (!vao_) return;
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace render
