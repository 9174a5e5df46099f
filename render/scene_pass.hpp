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

// One view of the scene as ScenePass draws it, copied out of the scene:
// the camera, the light and fog, the visible meshes' draws and the effects'
// vertices. Playing it needs nothing of the scene, so a picture can be
// drawn after its objects are gone, within the mesh cache's keep (a few
// hundred recordings later at most). Clear keeps the storage.
struct ScenePicture {
  struct Item {
    const GpuMesh* mesh;
    engine::Mat4 model;
    engine::Color baseColor, emission;
    bool lit;
    uint32_t firstIndex, indexCount;
    uint64_t sortKey;
    float distance;
  };
  struct Particles {
    size_t first, count;
    bool additive;
    int shape;
  };
  engine::Mat4 viewProjection;
  engine::Vec3 cameraPosition;
  bool sky = false;
  engine::Color skyTop, skyHorizon;
  engine::Vec3 lightDirection;
  engine::Color sun, skyAmbient, groundAmbient, fogColor;
  float fogStart = 0, fogEnd = 0;
  std::vector<Item> opaque, transparent;
  // The shadows', then the trails', then each particle system's vertices.
  std::vector<EffectVertex> effects;
  size_t shadowVertices = 0, trailVertices = 0;
  std::vector<Particles> particles;

  void Clear();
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
  // Draw in two steps: what the camera sees, uploading the meshes it needs;
  // then its draws into the bound framebuffer.
  void Record(const engine::Scene& scene, const engine::Camera& camera, float aspect, ScenePicture& picture,
              FrameStats& stats);
  void Play(const ScenePicture& picture, FrameStats& stats);

 private:
  void Gather(const engine::Scene& scene, ScenePicture& picture, FrameStats& stats);
  void DrawSky(engine::Color top, engine::Color horizon);
  void DrawMeshes(const std::vector<ScenePicture::Item>& items, FrameStats& stats);
  void DrawEffects(const std::vector<EffectVertex>& vertices, size_t first, size_t count, int shape, FrameStats& stats);
  void SetupLitUniforms(const ScenePicture& picture);

  ShaderProgram lit_, effect_, sky_;
  MeshCache meshes_;
  GLuint effectVao_ = 0, effectVbo_ = 0, emptyVao_ = 0;
  size_t effectCapacity_ = 0;
  uint64_t frame_ = 0;
  engine::Mat4 culling_;
  engine::Vec3 cameraRight_, cameraUp_;

  std::vector<engine::MeshRenderer*> renderers_;
  std::vector<engine::BlobShadow*> shadows_;
  std::vector<engine::ParticleSystem*> particles_;
  std::vector<engine::TrailEmitter*> trails_;
  ScenePicture current_;

  struct LitUniforms {
    GLint model, normalMatrix, viewProjection, baseColor, emission, lit, lightDirection, sun, skyAmbient, groundAmbient,
        cameraPosition, fogColor, fogRange;
  } litU_{};
  struct EffectUniforms {
    GLint viewProjection, shape, cameraPosition, fogColor, fogRange, fogAlpha;
  } effectU_{};
  GLint skyTop_ = -1, skyHorizon_ = -1;
};

}  // namespace render
