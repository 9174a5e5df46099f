#pragma once
// CPU-simulated particles drawn as camera-facing quads. Simulation runs in
// Update on the frame clock (scaled game time), so a paused game (time
// scale 0) freezes them. Storage is reserved once for maxParticles: bursts
// and rates never allocate after the first emission.
#include <span>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/random.hpp"
#include "engine/reserved_vector.hpp"

namespace engine {

enum class ParticleBlend : uint8_t { Alpha, Additive };
enum class ParticlePreset : uint8_t { Smoke, GoldSmoke, Sparks, Confetti };
enum class ParticleShape : uint8_t { SoftDisc, Square };

struct ParticleSettings {
  int maxParticles = 64;
  float ratePerSecond = 0;          // continuous emission while playing
  float lifetimeMin = 1, lifetimeMax = 1;
  float speedMin = 1, speedMax = 1;
  Vec3 direction{0, 1, 0};          // centre of the emission cone (unit)
  float spreadDegrees = 30;         // half-angle of the cone
  float spawnRadius = 0;            // particles start within this sphere
  float sizeMin = 0.5f, sizeMax = 0.5f;
  float endSizeFactor = 1;          // size at death relative to birth
  Color startColor{1, 1, 1, 1};     // colour (with alpha) over the lifetime,
  Color endColor{1, 1, 1, 0};       // linearly from birth to death
  std::vector<Color> tints;         // if set, each particle takes one at random
  Vec3 gravity{0, 0, 0};
  float drag = 0;                   // fraction of velocity lost per second
  ParticleBlend blend = ParticleBlend::Alpha;
  ParticleShape shape = ParticleShape::SoftDisc;
  bool playOnAwake = false;

  static ParticleSettings Preset(ParticlePreset preset);
};

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;
  float rotation = 0;  // radians about the view axis
  float spin = 0;      // radians per second
  Color tint{1, 1, 1, 1};
};

class ParticleSystem : public Behaviour<ParticleSystem> {
 public:
  static constexpr bool kReusable = true;
  ParticleSystem() { particles_.reserve(static_cast<size_t>(settings.maxParticles)); }
  explicit ParticleSystem(ParticleSettings initial) : settings(std::move(initial)) {
    particles_.reserve(static_cast<size_t>(settings.maxParticles));
  }
  explicit ParticleSystem(ParticlePreset preset) : ParticleSystem(ParticleSettings::Preset(preset)) {}

  ParticleSettings settings;

  // Continuous emission at settings.ratePerSecond; bursts work either way.
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  // Emits up to count particles at the object's world position (fewer when full).
  void Emit(int count);
  // Removes every particle.
  void Clear() { particles_.clear(); }
  // Advances by dt seconds: emission, motion, ageing; dead particles leave.
  void Simulate(float dt);
  void Seed(uint64_t seed) { rng_.Seed(seed); }

  std::span<const Particle> Particles() const { return particles_; }
  size_t AliveCount() const { return particles_.size(); }
  // Colour and size of a particle now, from the lifetime curves.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void EmitOne(Vec3 origin);
  Vec3 RandomDirection();

  ReservedVector<Particle> particles_;  // reserved when built, so copies hold the storage too
  Rng rng_{0x5EED5EEDull};  // own source: effects never shift the game's seeded sequence
  float emitCarry_ = 0;
  bool playing_ = false;
};

}  // namespace engine
