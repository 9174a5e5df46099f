/*
 * Turns shadows, particles and trails into coloured, textured triangles at the end of the caller's
 * vertex list. Each Append function works out four corners per quad, packs them with Make and
 * passes them to Quad, which splits them along the a–c diagonal. Vertices already in the list
 * stay, so clearing it is up to the caller.
 */
#include "render/effect_geometry.hpp"

#include <cmath>

namespace render {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Clamping first keeps the cast within a byte, and adding 0.5 rounds to nearest: 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(engine::Clamp01(v) * 255.0f + 0.5f); }

EffectVertex Make(Vec3 p, Vec2 uv, Color c) {
  return {p, uv, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}};
}

// a b c d counter-clockwise from the front; UVs (0,0) (1,0) (1,1) (0,1).
void Quad(std::vector<EffectVertex>& out, const EffectVertex& a, const EffectVertex& b, const EffectVertex& c,
          const EffectVertex& d) {
  out.push_back(a);
  out.push_back(b);
  out.push_back(c);
  out.push_back(a);
  out.push_back(c);
  out.push_back(d);
}

}  // namespace

void AppendBlobShadow(std::vector<EffectVertex>& out, Vec3 centre, Vec2 size, float yaw, float opacity) {
  Vec3 right{std::cos(yaw), 0, -std::sin(yaw)};
  Vec3 forward{std::sin(yaw), 0, std::cos(yaw)};
  Vec3 x = right * (size.x * 0.5f), z = forward * (size.y * 0.5f);
  // centre.y is ignored; the shadow lies at its fixed height even when its owner is in the air.
  Vec3 c{centre.x, kShadowHeight, centre.z};
  Color shade{0.05f, 0.07f, 0.16f, opacity};
  Quad(out, Make(c - x - z, {0, 0}, shade), Make(c - x + z, {0, 1}, shade), Make(c + x + z, {1, 1}, shade),
       Make(c + x - z, {1, 0}, shade));
}

void AppendParticles(std::vector<EffectVertex>& out, const engine::ParticleSystem& system, Vec3 cameraRight,
                     Vec3 cameraUp) {
  for (const engine::Particle& p : system.Particles()) {
    float half = system.SizeOf(p) * 0.5f;
    float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
    // Turning the camera's axes within their own plane keeps the quad facing the camera: a quarter
    // turn gives r = up and u = -right.
    Vec3 r = (cameraRight * cs + cameraUp * sn) * half;
    Vec3 u = (cameraUp * cs - cameraRight * sn) * half;
    Color c = system.ColorOf(p);
    Quad(out, Make(p.position - r - u, {0, 0}, c), Make(p.position + r - u, {1, 0}, c),
         Make(p.position + r + u, {1, 1}, c), Make(p.position - r + u, {0, 1}, c));
  }
}

void AppendTrail(std::vector<EffectVertex>& out, const engine::TrailEmitter& trail) {
  auto points = trail.Points();
  float half = trail.width * 0.5f;
  for (size_t i = 1; i < points.size(); ++i) {
    const auto& a = points[i - 1];
    const auto& b = points[i];
    // A point that starts a segment gets no quad back to the previous point, so separate trails
    // are not bridged.
    if (b.startsSegment) continue;
    Vec3 along = b.position - a.position;
    along.y = 0;
    // Points with the same x and z have no direction to normalise, and so no side vector.
    if (along.Length() < 1e-5f) continue;
    Vec3 side = engine::Cross(Vec3::Up(), along.Normalized()) * half;
    Vec3 pa{a.position.x, kTrailHeight, a.position.z}, pb{b.position.x, kTrailHeight, b.position.z};
    Color ca = trail.ColorOf(a), cb = trail.ColorOf(b);
    // Seen from above: right edge (−side) to left edge (+side), a to b.
    Quad(out, Make(pa - side, {1, 0}, ca), Make(pb - side, {1, 1}, cb), Make(pb + side, {0, 1}, cb),
         Make(pa + side, {0, 0}, ca));
  }
}

}  // namespace render
