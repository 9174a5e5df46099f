#pragma once
// GPU copies of meshes: one interleaved vertex buffer and one index buffer
// per mesh, uploaded on first use and again only when the mesh's version
// changes. Entries not drawn for a while are released.
#include <cstdint>
#include <unordered_map>

#include "engine/graphics/mesh.hpp"
#include "render/gl.hpp"

namespace render {

struct GpuMesh {
  GLuint vao = 0;
  GLuint buffers[2] = {0, 0};
  uint64_t version = 0;
  uint64_t lastUsedFrame = 0;
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // The bound-ready GPU mesh for mesh, uploading it when needed.
  const GpuMesh& Get(const engine::Mesh& mesh, uint64_t frame);
  // Releases the meshes not used since frame − keepFrames.
  void Purge(uint64_t frame, uint64_t keepFrames);
  void ReleaseAll();

 private:
  void Upload(const engine::Mesh& mesh, GpuMesh& gpu);
  std::unordered_map<uint64_t, GpuMesh> meshes_;
};

}  // namespace render
