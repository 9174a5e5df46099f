/*
 * Turns a scene seen through a camera into GL draws in two stages. Record copies the camera, light
 * and fog values into a ScenePicture, then Gather culls the mesh renderers, sorts their draws and
 * appends the effects' vertices; Play issues the GL draws from that picture alone. Init must
 * succeed before either runs, since it builds the three programs and the effect buffer. Record
 * also leaves the culling matrix, camera axes and frame number in members that Gather reads, so
 * Gather depends on being called from there.
 */
#include "render/scene_pass.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/camera/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/graphics/blob_shadow.hpp"
#include "engine/graphics/directional_light.hpp"
#include "engine/graphics/environment.hpp"
#include "engine/graphics/mesh_renderer.hpp"
#include "engine/graphics/particle_system.hpp"
#include "engine/graphics/trail_emitter.hpp"
#include "engine/scene.hpp"
#include "render/frustum.hpp"
#include "render/shader_sources.hpp"

namespace render {
namespace {

using engine::Color;
using engine::Mat4;
using engine::Vec3;

// Up to vUv.y 0.35 the sky is the pure horizon colour, then it eases to the top colour at 1.0.
// Halfway, at 0.675, smoothstep gives 0.5 and the two mix equally.
constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
  float t = smoothstep(0.35, 1.0, vUv.y);
  fragColor = vec4(mix(uHorizon, uTop, t), 1.0);
}
)";

void SetColor3(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }

// Upper 3x3 of the inverse transpose: normals stay perpendicular under scale.
void NormalMatrix(const Mat4& model, float out[9]) {
  // Matrices are column-major, so reading inv.m[r * 4 + c] into out[c * 3 + r] does the transpose
  // during the copy. A model stretched by 2 along x has 0.5 there in its inverse, which halves the
  // normal's x.
  Mat4 inv = model.Inverse();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.m[r * 4 + c];
}

// With a buffer bound, GL takes a byte offset into it through a pointer parameter; this makes the
// cast in one place.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

ScenePass::~ScenePass() {
  // The names are still zero when Init never ran or stopped at a shader, so nothing is deleted
  // then. Otherwise the GL context must still be current here.
  if (effectVao_) glDeleteVertexArrays(1, &effectVao_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (effectVbo_) glDeleteBuffers(1, &effectVbo_);
}

bool ScenePass::Init(std::string& error) {
  if (!lit_.Build("lit", shaders::LitVertex().c_str(), shaders::LitFragment().c_str(), error)) return false;
  if (!effect_.Build("effect", shaders::EffectVertex().c_str(), shaders::EffectFragment().c_str(), error)) return false;
  if (!sky_.Build("sky", shaders::PostVertex().c_str(), kSkyFragment, error)) return false;
  // The values fill LitUniforms by position, so their order must match the struct's declaration.
  // As all members are GLint, a swap would compile and send values to the wrong uniforms. The same
  // holds for effectU_ below.
  litU_ = {lit_.Uniform("uModel"),          lit_.Uniform("uNormalMatrix"),
           lit_.Uniform("uViewProjection"), lit_.Uniform("uBaseColor"),
           lit_.Uniform("uEmission"),       lit_.Uniform("uLit"),
           lit_.Uniform("uLightDirection"), lit_.Uniform("uSun"),
           lit_.Uniform("uSkyAmbient"),     lit_.Uniform("uGroundAmbient"),
           lit_.Uniform("uCameraPosition"), lit_.Uniform("uFogColor"),
           lit_.Uniform("uFogRange")};
  effectU_ = {effect_.Uniform("uViewProjection"), effect_.Uniform("uShape"),    effect_.Uniform("uCameraPosition"),
              effect_.Uniform("uFogColor"),       effect_.Uniform("uFogRange"), effect_.Uniform("uFogAlpha")};
  skyTop_ = sky_.Uniform("uTop");
  skyHorizon_ = sky_.Uniform("uHorizon");

  // Has no attribute arrays: DrawSky binds it to draw three vertices without any buffer.
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &effectVao_);
  glGenBuffers(1, &effectVbo_);
  glBindVertexArray(effectVao_);
  // Must be bound before the attribute pointers are set, because each glVertexAttribPointer call
  // records the buffer bound at that moment in the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(EffectVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(EffectVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(EffectVertex, uv)));
  glEnableVertexAttribArray(2);
  // Colour is four bytes, normalised so that 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(EffectVertex, color)));
  glBindVertexArray(0);
  return true;
}

// The camera, light and fog values other than the sky flag are left alone, because Record
// overwrites every one of them.
void ScenePicture::Clear() {
  opaque.clear();
  transparent.clear();
  effects.clear();
  particles.clear();
  shadowVertices = trailVertices = 0;
  sky = false;
}

void ScenePass::Gather(const engine::Scene& scene, ScenePicture& picture, FrameStats& stats) {
  renderers_.clear();
  shadows_.clear();
  particles_.clear();
  trails_.clear();
  scene.FindComponents(renderers_);
  scene.FindComponents(shadows_);
  scene.FindComponents(particles_);
  scene.FindComponents(trails_);
  // culling_ may be the camera's custom matrix, so what is gathered can differ from what
  // viewProjection shows.
  Frustum frustum = Frustum::FromMatrix(culling_);
  for (const engine::MeshRenderer* r : renderers_) {
    const engine::Mesh* mesh = r->GetMesh();
    // Renderers dropped here count neither as visible nor as culled.
    if (!r->IsActiveAndEnabled() || !r->Visible() || !mesh || mesh->indices.empty()) continue;
    Mat4 model = r->transform().LocalToWorld();
    if (!frustum.Intersects(CurvedBounds(TransformBounds(mesh->GetBounds(), model)))) {
      ++stats.culledRenderers;
      continue;
    }
    ++stats.visibleRenderers;
    // Asked for only after the frustum test, so a culled renderer requests no upload. The frame
    // number marks the mesh as used in this recording for the later Purge.
    const GpuMesh& gpu = meshes_.Get(*mesh, frame_);
    // Measured to the centre of the whole mesh's bounds, so all its submeshes share one distance.
    float distance = Distance(model.MultiplyPoint(mesh->GetBounds().Center()), picture.cameraPosition);
    // Submeshes and materials pair up by index, and the shorter list decides: three submeshes with
    // two materials draw only the first two.
    size_t slots = std::min(mesh->SubMeshCount(), r->MaterialCount());
    for (size_t s = 0; s < slots; ++s) {
      const engine::SubMesh& sub = mesh->subMeshes[s];
      const engine::Material& material = r->GetMaterial(s);
      if (sub.indexCount == 0) continue;
      // The sort key holds the shader kind in its top 8 bits and the mesh id in the lower 56, so
      // kind outranks mesh. Kind 1 with mesh id 5 gives 0x0100000000000005.
      ScenePicture::Item item{&gpu,
                              model,
                              material.BaseColor(),
                              material.EmissionColor(),
                              material.Kind() != engine::ShaderKind::Unlit,
                              sub.firstIndex,
                              sub.indexCount,
                              (static_cast<uint64_t>(material.Kind()) << 56) | (mesh->Id() & 0xFFFFFFFFFFFFFFull),
                              distance};
      // A material of another kind still blends when its base alpha is below 0.999, so an alpha of
      // 0.5 goes to the transparent list and one of 1.0 stays opaque.
      bool blended = material.Kind() == engine::ShaderKind::Transparent || material.BaseColor().a < 0.999f;
      (blended ? picture.transparent : picture.opaque).push_back(item);
    }
  }
  using Item = ScenePicture::Item;
  // Puts draws of the same mesh next to each other, which lets DrawMeshes skip repeated vertex
  // array binds.
  std::sort(picture.opaque.begin(), picture.opaque.end(),
            [](const Item& a, const Item& b) { return a.sortKey < b.sortKey; });
  // Farthest first, because blending needs what lies behind to be drawn already. Play also writes
  // depth for these, so a nearer surface drawn first would hide the farther one.
  std::sort(picture.transparent.begin(), picture.transparent.end(),
            [](const Item& a, const Item& b) { return a.distance > b.distance; });

  // Flat effects on the road, then the particle systems, each its own draw.
  for (const engine::BlobShadow* s : shadows_) {
    if (!s->IsActiveAndEnabled()) continue;
    const engine::Transform& t = s->transform();
    AppendBlobShadow(picture.effects, t.Position(), s->size, t.EulerAngles().y * engine::kDegToRad, s->opacity);
  }
  // This loop has no frustum test, so a renderer culled above still leaves its shadow.
  for (const engine::MeshRenderer* r : renderers_) {
    if (!r->CastsBlobShadow() || !r->IsActiveAndEnabled() || !r->Visible() || !r->GetMesh()) continue;
    const engine::Transform& t = r->transform();
    engine::MeshBounds b = r->GetMesh()->GetBounds();
    Vec3 scale = t.LossyScale();
    Vec3 centre = t.TransformPoint(b.Center());
    // The footprint is the scaled bounds plus a margin: at scale 1, bounds 2 wide and 4 long give
    // a shadow of 2.5 by 4.6.
    AppendBlobShadow(picture.effects, centre,
                     {(b.max.x - b.min.x) * scale.x * 1.25f, (b.max.z - b.min.z) * scale.z * 1.15f},
                     t.EulerAngles().y * engine::kDegToRad, 0.35f);
  }
  // The counts mark the borders inside the shared effects array, so the appending order must stay
  // shadows, trails, particles. With 12 vertices here and 30 after the trails, trailVertices
  // becomes 18 and the trails start at 12.
  picture.shadowVertices = picture.effects.size();
  for (const engine::TrailEmitter* trail : trails_)
    if (trail->IsActiveAndEnabled()) AppendTrail(picture.effects, *trail);
  picture.trailVertices = picture.effects.size() - picture.shadowVertices;
  for (const engine::ParticleSystem* p : particles_) {
    if (!p->IsActiveAndEnabled() || p->AliveCount() == 0) continue;
    const size_t first = picture.effects.size();
    AppendParticles(picture.effects, *p, cameraRight_, cameraUp_);
    // Stores an index range rather than a pointer, since a later append may reallocate the array.
    // Shape 0 is also what Play passes for shadows, and 1 is what it passes for trails.
    picture.particles.push_back({first, picture.effects.size() - first,
                                 p->settings.blend == engine::ParticleBlend::Additive,
                                 p->settings.shape == engine::ParticleShape::Square ? 2 : 0});
  }
}

void ScenePass::DrawSky(Color top, Color horizon) {
  // The sky neither tests nor writes depth, so the meshes drawn after it cover it at any distance.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  sky_.Use();
  SetColor3(skyTop_, top);
  SetColor3(skyHorizon_, horizon);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

// Sets the values shared by a whole picture on both the lit and the effect program. Uniforms stay
// with their program, so the draws that follow set only what differs. It leaves effect_ in use,
// which is why DrawMeshes selects lit_ again.
void ScenePass::SetupLitUniforms(const ScenePicture& picture) {
  const Vec3 dir = picture.lightDirection;
  const Vec3 eye = picture.cameraPosition;
  lit_.Use();
  glUniformMatrix4fv(litU_.viewProjection, 1, GL_FALSE, picture.viewProjection.m);
  glUniform3f(litU_.lightDirection, dir.x, dir.y, dir.z);
  SetColor3(litU_.sun, picture.sun);
  SetColor3(litU_.skyAmbient, picture.skyAmbient);
  SetColor3(litU_.groundAmbient, picture.groundAmbient);
  glUniform3f(litU_.cameraPosition, eye.x, eye.y, eye.z);
  SetColor3(litU_.fogColor, picture.fogColor);
  glUniform2f(litU_.fogRange, picture.fogStart, picture.fogEnd);

  effect_.Use();
  glUniformMatrix4fv(effectU_.viewProjection, 1, GL_FALSE, picture.viewProjection.m);
  glUniform3f(effectU_.cameraPosition, eye.x, eye.y, eye.z);
  SetColor3(effectU_.fogColor, picture.fogColor);
  glUniform2f(effectU_.fogRange, picture.fogStart, picture.fogEnd);
}

void ScenePass::DrawMeshes(const std::vector<ScenePicture::Item>& items, FrameStats& stats) {
  lit_.Use();
  // Starts at null because the vertex array bound on entry is unknown, so the first item always
  // binds its own.
  const GpuMesh* bound = nullptr;
  for (const ScenePicture::Item& item : items) {
    if (item.mesh != bound) {
      glBindVertexArray(item.mesh->vao);
      bound = item.mesh;
    }
    float normal[9];
    NormalMatrix(item.model, normal);
    glUniformMatrix4fv(litU_.model, 1, GL_FALSE, item.model.m);
    glUniformMatrix3fv(litU_.normalMatrix, 1, GL_FALSE, normal);
    const Color base = item.baseColor;
    glUniform4f(litU_.baseColor, base.r, base.g, base.b, base.a);
    SetColor3(litU_.emission, item.emission);
    glUniform1f(litU_.lit, item.lit ? 1.0f : 0.0f);
    // The start is a byte offset into the index buffer: firstIndex 300 becomes 1200.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                   Offset(item.firstIndex * sizeof(uint32_t)));
    ++stats.drawCalls;
  }
}

void ScenePass::DrawEffects(const std::vector<EffectVertex>& vertices, size_t first, size_t count, int shape,
                            FrameStats& stats) {
  if (count == 0) return;
  glBindVertexArray(effectVao_);
  glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
  size_t bytes = count * sizeof(EffectVertex);
  // Grows to at least double, so slowly rising counts do not reallocate each time: from 1000
  // bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000. It never shrinks.
  if (bytes > effectCapacity_) {
    effectCapacity_ = std::max(bytes, effectCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effectCapacity_), nullptr, GL_STREAM_DRAW);
  }
  // Each range is uploaded to the start of the buffer, so the draw begins at vertex 0 whatever
  // first is. GL keeps command order, so an earlier draw still sees the data it was issued with.
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data() + first);
  glUniform1i(effectU_.shape, shape);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
  ++stats.drawCalls;
}

void ScenePass::Draw(const engine::Scene& scene, const engine::Camera& camera, float aspect, FrameStats& stats) {
  Record(scene, camera, aspect, current_, stats);
  Play(current_, stats);
}

void ScenePass::Record(const engine::Scene& scene, const engine::Camera& camera, float aspect, ScenePicture& picture,
                       FrameStats& stats) {
  // Counts recordings, not displayed frames; the mesh cache measures age in this number.
  ++frame_;
  picture.Clear();
  Mat4 view = camera.WorldToCameraMatrix();
  Mat4 projection = Mat4::Perspective(camera.FieldOfView(), aspect, camera.NearClipPlane(), camera.FarClipPlane());
  picture.viewProjection = projection * view;
  culling_ = camera.HasCustomCullingMatrix() ? camera.CullingMatrix() : picture.viewProjection;
  const engine::Transform& eye = camera.transform();
  picture.cameraPosition = eye.Position();
  cameraRight_ = eye.Right();
  cameraUp_ = eye.Up();

  // Stand in when the scene has no such component, so env and light are never null below.
  static const engine::Environment kDefaultEnvironment;
  static const engine::DirectionalLight kDefaultLight;
  const engine::Environment* env = scene.FindComponent<engine::Environment>();
  const engine::DirectionalLight* light = scene.FindComponent<engine::DirectionalLight>();
  if (!env) env = &kDefaultEnvironment;
  if (!light) light = &kDefaultLight;
  picture.sky = camera.ClearFlags() == engine::CameraClear::Sky;
  picture.skyTop = env->skyTop;
  picture.skyHorizon = env->skyHorizon;
  picture.lightDirection = light->direction.Normalized();
  picture.sun = light->color * light->intensity;
  picture.skyAmbient = light->skyAmbient;
  picture.groundAmbient = light->groundAmbient;
  const engine::FogSettings& fog = env->fog;
  picture.fogColor = fog.color;
  // Fog off: a range no fragment reaches.
  picture.fogStart = fog.enabled ? fog.start : 1e9f;
  picture.fogEnd = fog.enabled ? fog.end : 2e9f;

  Gather(scene, picture, stats);
  // Runs after Gather, when this recording's meshes have been requested under the current number.
  // Items hold plain GpuMesh pointers, so the keep of 600 also limits how long a stored picture
  // may be played.
  meshes_.Purge(frame_, 600);
}

void ScenePass::Play(const ScenePicture& picture, FrameStats& stats) {
  // Comes first because it ignores depth and would paint over any mesh already drawn.
  if (picture.sky) DrawSky(picture.skyTop, picture.skyHorizon);
  SetupLitUniforms(picture);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Meshes wind counter-clockwise around their outward normals; the
  // camera's view turns +z from forward into −z, a mirror, so on screen
  // the outside of a face winds clockwise.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  DrawMeshes(picture.opaque, stats);

  // Flat effects on the road: blended, depth-tested, not written.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so an opaque target stays opaque: source 0.5 over 1.0 gives 0.5 +
  // 0.5 = 1.0, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  effect_.Use();
  glUniform1f(effectU_.fogAlpha, 1.0f);
  DrawEffects(picture.effects, 0, picture.shadowVertices, 0, stats);
  DrawEffects(picture.effects, picture.shadowVertices, picture.trailVertices, 1, stats);

  // Transparent meshes write depth, so particles behind them are rejected afterwards. They reuse
  // the blend function set above.
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  DrawMeshes(picture.transparent, stats);
  glDisable(GL_CULL_FACE);

  glDepthMask(GL_FALSE);
  effect_.Use();
  for (const ScenePicture::Particles& p : picture.particles) {
    // Additive particles add their alpha-scaled colour and leave the target's alpha as it was.
    // Systems may alternate, so the blend function and fogAlpha are set for each.
    if (p.additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1f(effectU_.fogAlpha, p.additive ? 1.0f : 0.0f);
    DrawEffects(picture.effects, p.first, p.count, p.shape, stats);
  }
  // Depth writes must be back on, since glClear honours the mask and could not clear depth
  // otherwise.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

}  // namespace render
