#pragma once
// Draws the 3D scene through one camera: the sky, every visible mesh
// renderer (opaque first, grouped by shader and mesh, then transparent),
// blob shadows, trails and particles. Storage is kept between frames, so
// a steady scene draws without heap allocation.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "render/effect_geometry.hpp"
#include "render/mesh_cache.hpp"
#include "render/shader.hpp"

namespace engine {
class Camera;
class MeshRenderer;
class Material;
class Scene;
class BlobShadow;
class ParticleSystem;
class TrailEmitter;
}  // namespace engine

namespace render {

struct FrameStats {
  int drawCalls = 0;
  int visibleRenderers = 0;
  int culledRenderers = 0;
};

class ScenePass {
 public:
  ScenePass() = default;
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  bool Init(std::string& error);
  // Draws into the bound framebuffer (already sized and cleared), starting
  // with the sky unless the camera clears to a solid colour.
  void Draw(const engine::Scene& scene, const engine::Camera& camera, float aspect, FrameStats& stats);

 private:
  struct DrawItem {
    const engine::MeshRenderer* renderer;
    const engine::Material* material;
    const GpuMesh* mesh;
    engine::Mat4 model;
    uint32_t firstIndex, indexCount;
    uint64_t sortKey;
    float distance;
  };
  void Gather(const engine::Scene& scene, FrameStats& stats);
  void DrawSky(engine::Color top, engine::Color horizon);
  void DrawMeshes(const std::vector<DrawItem>& items, FrameStats& stats);
  void DrawEffects(int shape, FrameStats& stats);
  void SetupLitUniforms(const engine::Scene& scene);

  ShaderProgram lit_, effect_, sky_;
  MeshCache meshes_;
  GLuint effectVao_ = 0, effectVbo_ = 0, emptyVao_ = 0;
  size_t effectCapacity_ = 0;
  uint64_t frame_ = 0;
  engine::Mat4 viewProjection_;
  engine::Vec3 cameraPosition_, cameraRight_, cameraUp_;
  engine::Mat4 culling_;

  std::vector<engine::MeshRenderer*> renderers_;
  std::vector<engine::BlobShadow*> shadows_;
  std::vector<engine::ParticleSystem*> particles_;
  std::vector<engine::TrailEmitter*> trails_;
  std::vector<DrawItem> opaque_, transparent_;
  std::vector<EffectVertex> effectVertices_;

  struct LitUniforms {
    GLint model, normalMatrix, viewProjection, baseColor, emission, lit, lightDirection, sun, skyAmbient,
        groundAmbient, cameraPosition, fogColor, fogRange;
  } litU_{};
  struct EffectUniforms {
    GLint viewProjection, shape, cameraPosition, fogColor, fogRange, fogAlpha;
  } effectU_{};
  GLint skyTop_ = -1, skyHorizon_ = -1;
};

}  // namespace render
