/*
 * Keeps one GPU copy per mesh id and brings it up to date when it is asked for. Get finds or
 * creates the entry, uploads when the entry is new or its version differs, and stamps it with the
 * frame. Purge uses that stamp to drop entries left unused, so callers must pass both methods the
 * same frame counter. The GL objects belong to the cache, and a reference from Get is good only
 * until its entry is purged or released.
 */
#include "render/mesh_cache.hpp"

#include <cstddef>
#include <cstring>
#include <vector>

namespace render {
namespace {

// Interleaved layout: position, normal (floats), colour (bytes), uv (floats).
struct PackedVertex {
  float position[3];
  float normal[3];
  uint8_t color[4];
  float uv[2];
};

// Adding 0.5 rounds to the nearest byte: 0.5 becomes 128 and 1.0 becomes 255. The clamp keeps the
// result within a byte.
uint8_t ToByte(float v) { return static_cast<uint8_t>(engine::Clamp01(v) * 255.0f + 0.5f); }

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

void Release(GpuMesh& gpu) {
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.buffers[0]) glDeleteBuffers(2, gpu.buffers);
  gpu = GpuMesh{};
}

}  // namespace

MeshCache::~MeshCache() { ReleaseAll(); }

void MeshCache::ReleaseAll() {
  for (auto& [id, gpu] : meshes_) Release(gpu);
  meshes_.clear();
}

void MeshCache::Upload(const engine::Mesh& mesh, GpuMesh& gpu) {
  std::vector<PackedVertex> packed(mesh.positions.size());
  for (size_t i = 0; i < packed.size(); ++i) {
    PackedVertex& v = packed[i];
    engine::Vec3 p = mesh.positions[i], n = mesh.normals[i];
    // Colours and uvs may be left out as a whole, and each vertex then gets the default value.
    // When present they need one entry per position, as normals do in any case.
    engine::Color c = mesh.colors.empty() ? engine::Color{} : mesh.colors[i];
    engine::Vec2 uv = mesh.uvs.empty() ? engine::Vec2{} : mesh.uvs[i];
    v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}, {uv.x, uv.y}};
  }
  // A changed mesh keeps its GL names; only the buffers' contents are replaced.
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(2, gpu.buffers);
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PackedVertex, normal)));
  glEnableVertexAttribArray(2);
  // GL_TRUE maps the bytes 0..255 back to 0..1 in the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(PackedVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PackedVertex, uv)));
  glBindVertexArray(0);
  gpu.version = mesh.Version();
}

const GpuMesh& MeshCache::Get(const engine::Mesh& mesh, uint64_t frame) {
  auto [it, inserted] = meshes_.try_emplace(mesh.Id());
  GpuMesh& gpu = it->second;
  if (inserted || gpu.version != mesh.Version()) Upload(mesh, gpu);
  gpu.lastUsedFrame = frame;
  return gpu;
}

void MeshCache::Purge(uint64_t frame, uint64_t keepFrames) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // With keepFrames 5, a mesh last used in frame 10 survives frame 15 and goes in frame 16.
    // Adding on the left avoids frame − keepFrames, which would wrap around in the first frames.
    if (it->second.lastUsedFrame + keepFrames < frame) {
      Release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace render
