#pragma once
// CPU geometry of the world-space effects: blob shadows, particle quads
// facing the camera, and trail ribbons. Appends triangles (six vertices a
// quad) to a caller's buffer, so a frame reuses the same storage.
#include <cstdint>
#include <vector>

#include "engine/graphics/blob_shadow.hpp"
#include "engine/graphics/particle_system.hpp"
#include "engine/graphics/trail_emitter.hpp"
#include "engine/math.hpp"

namespace render {

struct EffectVertex {
  engine::Vec3 position;
  engine::Vec2 uv;
  uint8_t color[4];
};

// Heights above the road that keep flat effects out of its depth.
inline constexpr float kShadowHeight = 0.03f;
inline constexpr float kTrailHeight = 0.02f;

// An ellipse of size (x by z) at centre on the ground, turned by yaw (radians).
void AppendBlobShadow(std::vector<EffectVertex>& out, engine::Vec3 centre, engine::Vec2 size, float yaw,
                      float opacity);
// One quad per live particle, spanned by the camera's right and up vectors.
void AppendParticles(std::vector<EffectVertex>& out, const engine::ParticleSystem& system, engine::Vec3 cameraRight,
                     engine::Vec3 cameraUp);
// Quads between consecutive points of one segment; the alpha fades with age.
void AppendTrail(std::vector<EffectVertex>& out, const engine::TrailEmitter& trail);

}  // namespace render
