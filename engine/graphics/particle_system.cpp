/*
 * Runs a pool of particles on the CPU. A simulation step ages and moves the living particles
 * first, then turns the emission rate into a whole number of new ones, which share one path with
 * bursts and stop at the pool's limit. Random draws come from one generator, so adding or
 * reordering a draw changes what a given seed produces. Colour and size are not stored as they
 * change but worked out from a particle's age on request.
 */
#include "engine/graphics/particle_system.hpp"

#include <cmath>

#include "engine/time.hpp"
#include "engine/transform.hpp"

namespace engine {

// Fields that a case leaves alone keep the defaults of ParticleSettings.
ParticleSettings ParticleSettings::Preset(ParticlePreset preset) {
  ParticleSettings s;
  switch (preset) {
    case ParticlePreset::Smoke:
      s.maxParticles = 48;
      s.lifetimeMin = 0.8f, s.lifetimeMax = 1.4f;
      s.speedMin = 0.6f, s.speedMax = 1.6f;
      s.spreadDegrees = 45;
      s.spawnRadius = 0.3f;
      s.sizeMin = 0.9f, s.sizeMax = 1.4f;
      s.endSizeFactor = 2.4f;
      s.startColor = {0.95f, 0.95f, 0.97f, 0.85f};
      s.endColor = {0.8f, 0.82f, 0.86f, 0};
      s.gravity = {0, 0.6f, 0};
      s.drag = 1.2f;
      break;
    case ParticlePreset::GoldSmoke:
      // Replaces the whole of s, so it has to come before the colour changes.
      s = Preset(ParticlePreset::Smoke);
      s.startColor = {1.0f, 0.86f, 0.35f, 0.9f};
      s.endColor = {1.0f, 0.7f, 0.2f, 0};
      break;
    case ParticlePreset::Sparks:
      s.maxParticles = 64;
      s.lifetimeMin = 0.25f, s.lifetimeMax = 0.55f;
      s.speedMin = 4, s.speedMax = 9;
      s.spreadDegrees = 70;
      s.sizeMin = 0.12f, s.sizeMax = 0.22f;
      s.endSizeFactor = 0.3f;
      s.startColor = {1.0f, 0.9f, 0.5f, 1};
      s.endColor = {1.0f, 0.45f, 0.1f, 0};
      s.gravity = {0, -12, 0};
      s.blend = ParticleBlend::Additive;
      break;
    case ParticlePreset::Confetti:
      s.maxParticles = 96;
      s.lifetimeMin = 1.4f, s.lifetimeMax = 2.2f;
      s.speedMin = 5, s.speedMax = 9;
      s.spreadDegrees = 35;
      s.sizeMin = 0.18f, s.sizeMax = 0.3f;
      // White leaves the tint as it is, since ColorOf multiplies the two.
      s.startColor = {1, 1, 1, 1};
      s.endColor = {1, 1, 1, 0.6f};
      s.tints = {{1.0f, 0.3f, 0.4f, 1}, {1.0f, 0.8f, 0.2f, 1}, {0.3f, 0.8f, 0.45f, 1},
                 {0.3f, 0.6f, 1.0f, 1}, {0.8f, 0.45f, 1.0f, 1}};
      s.gravity = {0, -6, 0};
      s.drag = 1.5f;
      s.shape = ParticleShape::Square;
      break;
  }
  return s;
}

void ParticleSystem::Awake() {
  // settings is public, so maxParticles may differ from what the constructor reserved for.
  particles_.reserve(static_cast<size_t>(settings.maxParticles));
  if (settings.playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::SecondsOn(Clock::Frame)); }

Vec3 ParticleSystem::RandomDirection() {
  Vec3 axis = settings.direction.Normalized();
  if (axis == Vec3{}) axis = Vec3::Up();
  // Uniform over the spherical cap of the spread angle.
  float cosMax = std::cos(settings.spreadDegrees * kDegToRad);
  // Equal steps of the cosine cover equal areas of the cap; a uniform angle would crowd the axis.
  // With a spread of 60 degrees the cosine runs from 0.5 to 1.
  float cosTheta = rng_.Range(cosMax, 1.0f);
  // Rounding could push the difference just below zero, and the root would be NaN.
  float sinTheta = std::sqrt(std::fmax(0.0f, 1 - cosTheta * cosTheta));
  float phi = rng_.Range(0.0f, 2 * kPi);
  // The helper must not be parallel to the axis, or the cross product vanishes. An axis of
  // straight up therefore takes Right.
  Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3::Up() : Vec3::Right();
  Vec3 u = Cross(axis, helper).Normalized();
  Vec3 v = Cross(axis, u);
  return axis * cosTheta + u * (sinTheta * std::cos(phi)) + v * (sinTheta * std::sin(phi));
}

void ParticleSystem::EmitOne(Vec3 origin) {
  Particle p;
  Vec3 dir = RandomDirection();
  p.position = origin;
  // The offset is a second draw from the same cone, independent of the velocity's direction.
  if (settings.spawnRadius > 0) p.position += RandomDirection() * rng_.Range(0.0f, settings.spawnRadius);
  p.velocity = dir * rng_.Range(settings.speedMin, settings.speedMax);
  // The floor keeps the division by lifetime in ColorOf and SizeOf away from zero.
  p.lifetime = std::fmax(1e-3f, rng_.Range(settings.lifetimeMin, settings.lifetimeMax));
  p.size = rng_.Range(settings.sizeMin, settings.sizeMax);
  p.rotation = rng_.Range(0.0f, 2 * kPi);
  p.spin = rng_.Range(-3.0f, 3.0f);
  if (!settings.tints.empty())
    p.tint = settings.tints[static_cast<size_t>(rng_.Range(0, static_cast<int32_t>(settings.tints.size())))];
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  // Covers a maxParticles raised after Awake, so the loop below does not grow the storage.
  if (particles_.capacity() < static_cast<size_t>(settings.maxParticles))
    particles_.reserve(static_cast<size_t>(settings.maxParticles));
  Vec3 origin = transform().Position();
  for (int i = 0; i < count && particles_.size() < static_cast<size_t>(settings.maxParticles); ++i) EmitOne(origin);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Clamped so that a long step stops a particle instead of reversing it: drag 1.5 gives 0.85 at
  // dt 0.1, and 0 at dt 1.
  float damping = std::fmax(0.0f, 1 - settings.drag * dt);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so the moved one still gets its step in
      // this pass. Order is not kept.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = (p.velocity + settings.gravity * dt) * damping;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    ++i;
  }
  if (playing_ && settings.ratePerSecond > 0) {
    // The fraction carries over between steps: at 20 per second and dt 0.01, every fifth step
    // emits one.
    emitCarry_ += settings.ratePerSecond * dt;
    // A small tolerance: 50 steps of 0.2 particles must make 10, not 9.
    int whole = static_cast<int>(emitCarry_ + 1e-4f);
    // The tolerance can leave the carry slightly negative, which the next step makes up.
    emitCarry_ -= static_cast<float>(whole);
    // Emitting after the motion loop leaves new particles at age 0 until the next step. Those that
    // find the pool full are dropped, not owed.
    Emit(whole);
  }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  Color c = Lerp(settings.startColor, settings.endColor, Clamp01(p.age / p.lifetime));
  return {c.r * p.tint.r, c.g * p.tint.g, c.b * p.tint.b, c.a * p.tint.a};
}

float ParticleSystem::SizeOf(const Particle& p) const {
  // With an end factor of 2.4, a particle at half its life has 1.7 times its birth size.
  return p.size * Lerp(1.0f, settings.endSizeFactor, Clamp01(p.age / p.lifetime));
}

}  // namespace engine
