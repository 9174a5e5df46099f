/*
 * Drives ParticleSystem through bursts, continuous emission, motion, fading and the engine loop.
 * The tests pin the random ranges to single values where they need exact results, emit, advance by
 * a known amount of time and compare with a hand calculation. Most call Simulate directly; the
 * last goes through Loop, where the time scale also counts. The fixture's scene holds the effects,
 * and the fixture resets the global clock around each test.
 */
#include "engine/graphics/particle_system.hpp"

#include <gtest/gtest.h>

#include "engine/loop.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"

namespace engine {
namespace {

class ParticleTest : public ::testing::Test {
 protected:
  // Time is shared by the whole process, so a time scale of 0 set by one test would otherwise
  // freeze the loop in the next.
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }

  // Takes the settings by value and moves from that copy, so callers can go on reading their own,
  // as the preset test does with maxParticles. The object sits away from the origin so that a
  // spawn position that ignores it shows up.
  ParticleSystem& Make(ParticleSettings s) {
    GameObject& o = scene.CreateObject("Effect");
    o.GetTransform().SetPosition({1, 2, 3});
    return o.AddComponent<ParticleSystem>(std::move(s));
  }
  // Equal minimum and maximum leave the random choice no room, which makes lifetime and speed
  // exact.
  static ParticleSettings Still(float lifetime) {
    ParticleSettings s;
    s.lifetimeMin = s.lifetimeMax = lifetime;
    s.speedMin = s.speedMax = 0;
    return s;
  }
  void Steps(ParticleSystem& p, int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) p.Simulate(dt);
  }
  Scene scene;
};

TEST_F(ParticleTest, BurstsAreCappedAndParticlesDieAtTheirLifetime) {
  ParticleSettings s = Still(0.5f);
  s.maxParticles = 10;
  ParticleSystem& p = Make(s);
  p.Emit(4);
  p.Emit(20);
  // 4 + 20 would be 24; the second burst is cut to the 6 places left.
  EXPECT_EQ(p.AliveCount(), 10u);
  for (const Particle& q : p.Particles()) EXPECT_EQ(q.position, (Vec3{1, 2, 3}));
  Steps(p, 24);  // 0.48 s
  EXPECT_EQ(p.AliveCount(), 10u);
  // Goes from 0.48 s to 0.52 s, so neither check falls on the 0.5 s limit itself, where rounding
  // would decide.
  Steps(p, 2);
  EXPECT_EQ(p.AliveCount(), 0u);
}

TEST_F(ParticleTest, MotionFollowsGravityAndDragOverFixedSteps) {
  ParticleSettings s = Still(10);
  s.speedMin = s.speedMax = 2;
  s.direction = {0, 0, 1};
  s.spreadDegrees = 0;
  s.gravity = {0, -10, 0};
  ParticleSystem& p = Make(s);
  p.Emit(1);
  Steps(p, 10, 0.1f);
  // Semi-implicit Euler: v += g dt, then x += v dt.
  Vec3 v{0, 0, 2}, x{1, 2, 3};
  // The order matters: using the new velocity, y falls by 0.1 * (1 + 2 + ... + 10) = 5.5, from 2
  // to -3.5. Moving before accelerating would fall only 4.5, far outside the tolerance.
  for (int i = 0; i < 10; ++i) {
    v = v + s.gravity * 0.1f;
    x = x + v * 0.1f;
  }
  Vec3 got = p.Particles()[0].position;
  EXPECT_NEAR(got.x, x.x, 1e-4f);
  EXPECT_NEAR(got.y, x.y, 1e-4f);
  EXPECT_NEAR(got.z, x.z, 1e-4f);

  ParticleSettings d = Still(10);
  d.speedMin = d.speedMax = 4;
  d.spreadDegrees = 0;
  d.drag = 1;
  ParticleSystem& q = Make(d);
  q.Emit(1);
  q.Simulate(0.25f);
  // Drag is a linear step, 4 * (1 - 1 * 0.25) = 3; an exponential decay would leave about 3.12 and
  // fail.
  EXPECT_NEAR(q.Particles()[0].velocity.y, 3.0f, 1e-4f) << "a quarter of the speed lost in a quarter second";
}

TEST_F(ParticleTest, ContinuousRateCarriesFractionsAcrossSteps) {
  ParticleSettings s = Still(100);
  s.ratePerSecond = 10;
  s.maxParticles = 100;
  ParticleSystem& p = Make(s);
  Steps(p, 50);  // one second at 0.02 s: 0.2 particles a step
  EXPECT_EQ(p.AliveCount(), 0u) << "not playing";
  p.Play();
  Steps(p, 50);
  // Rounding 0.2 down at every step would never emit anything, so the remainder must be carried.
  // Exactly 10 also shows that the 50 steps before Play saved up nothing, and the lifetime of 100
  // keeps deaths out of the count.
  EXPECT_EQ(p.AliveCount(), 10u);
  p.Stop();
  Steps(p, 50);
  EXPECT_EQ(p.AliveCount(), 10u);
}

TEST_F(ParticleTest, ColourAndSizeFollowTheLifetimeCurves) {
  ParticleSettings s = Still(1);
  s.sizeMin = s.sizeMax = 2;
  s.endSizeFactor = 3;
  s.startColor = {1, 0, 0, 1};
  s.endColor = {0, 0, 1, 0};
  s.tints = {{1, 1, 1, 0.5f}};
  ParticleSystem& p = Make(s);
  p.Emit(1);
  Steps(p, 25);  // half its life
  const Particle& q = p.Particles()[0];
  // Halfway, the size factor is midway between 1 and 3, so 2 * 2 = 4. Alpha is 0.5 from the fade
  // times 0.5 from the only tint, 0.25.
  EXPECT_NEAR(p.SizeOf(q), 4.0f, 1e-4f);
  Color c = p.ColorOf(q);
  EXPECT_NEAR(c.r, 0.5f, 1e-4f);
  EXPECT_NEAR(c.b, 0.5f, 1e-4f);
  EXPECT_NEAR(c.a, 0.25f, 1e-4f) << "half faded, times the tint's alpha";
}

TEST_F(ParticleTest, EmissionStaysInsideTheSpreadCone) {
  ParticleSettings s = Still(1);
  s.speedMin = s.speedMax = 1;
  s.direction = {1, 0, 0};
  s.spreadDegrees = 20;
  s.maxParticles = 200;
  ParticleSystem& p = Make(s);
  p.Emit(200);
  float cosMax = std::cos(20 * kDegToRad);
  // The cosine shrinks as the angle grows, so staying within 20 degrees means a dot product of at
  // least about 0.94.
  for (const Particle& q : p.Particles()) EXPECT_GE(Dot(q.velocity.Normalized(), {1, 0, 0}), cosMax - 1e-4f);
}

TEST_F(ParticleTest, PresetsAreUsableAndNeverGrowStorageAfterTheFirstBurst) {
  for (ParticlePreset preset :
       {ParticlePreset::Smoke, ParticlePreset::GoldSmoke, ParticlePreset::Sparks, ParticlePreset::Confetti}) {
    ParticleSettings s = ParticleSettings::Preset(preset);
    EXPECT_GT(s.maxParticles, 0);
    EXPECT_LE(s.lifetimeMin, s.lifetimeMax);
    EXPECT_LE(s.speedMin, s.speedMax);
    EXPECT_LE(s.sizeMin, s.sizeMax);
    ParticleSystem& p = Make(s);
    p.Emit(s.maxParticles);
    const Particle* storage = p.Particles().data();
    for (int round = 0; round < 5; ++round) {
      Steps(p, 200);
      p.Emit(s.maxParticles);
    }
    // An unchanged data pointer after repeated full bursts shows that the particle array was not
    // reallocated.
    EXPECT_EQ(p.Particles().data(), storage);
  }
  EXPECT_EQ(ParticleSettings::Preset(ParticlePreset::Sparks).blend, ParticleBlend::Additive);
  EXPECT_EQ(ParticleSettings::Preset(ParticlePreset::Confetti).tints.size(), 5u);
}

TEST_F(ParticleTest, TheLoopAdvancesThemOnTheScaledFrameClock) {
  ParticleSystem& p = Make(Still(1));
  Loop loop(scene);
  p.Emit(1);
  loop.Tick(0.1);
  EXPECT_NEAR(p.Particles()[0].age, 0.1f, 1e-5f);
  // With a scale of 0 the second tick passes no scaled time, so the age must stay at 0.1.
  Time::SetTimeScale(0);
  loop.Tick(0.1);
  EXPECT_NEAR(p.Particles()[0].age, 0.1f, 1e-5f) << "a paused game freezes its particles";
}

}  // namespace
}  // namespace engine
