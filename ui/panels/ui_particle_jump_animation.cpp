/*
 * Keeps a set of sprites, made once on waking, and flies them all in one sequence per Play. Spawn
 * creates them at zero scale, so they stay invisible until their flight. Play replaces the running
 * sequence and gives each living sprite a start time, and AddParticleJump adds its path, scaling
 * and arrival steps at that time.
 */
#include "ui/panels/ui_particle_jump_animation.hpp"

#include "core/events/feedback_events.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/tween/easing.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tweens.hpp"
#include "ui/panels/panel.hpp"

using engine::Vec3;

// The sprite list and the sequence are left out, so a copy does not animate the original's
// sprites.
UIParticleJumpAnimation::UIParticleJumpAnimation(const UIParticleJumpAnimation& other)
    : Behaviour(other),
      particleTemplate(other.particleTemplate),
      particleCount(other.particleCount),
      source(other.source),
      destination(other.destination),
      interval(other.interval),
      duration(other.duration),
      rescale(other.rescale),
      jumpMultiplier(other.jumpMultiplier),
      vibrationsEnabled(other.vibrationsEnabled) {}

void UIParticleJumpAnimation::Spawn() {
  particles.clear();
  if (!particleTemplate || !scene()) return;
  for (int i = 0; i < particleCount; ++i) {
    engine::GameObject& particle = scene()->Instantiate(*particleTemplate, &gameObject());
    particle.GetTransform().SetLocalScale(Vec3{});
    particles.emplace_back(&particle);
  }
}

// Turns the path by 90 degrees to get the sideways direction. From (0, 0) to (400, 0) with
// jumpMultiplier 0.25 and r = 1, side is (0, 100) and the waypoint (200, 100); r = -1 gives (200,
// -100).
Vec3 UIParticleJumpAnimation::CalculateRandomWaypoint(Vec3 from, Vec3 to, float r) const {
  const Vec3 mid = (from + to) * 0.5f;
  const Vec3 difference = to - from;
  const Vec3 side = Vec3{-difference.y, difference.x, 0} * jumpMultiplier;
  const Vec3 waypoint = mid + side * r;
  return {waypoint.x, waypoint.y, 0};
}

void UIParticleJumpAnimation::Play() {
  if (sequence.IsActive()) sequence.Kill();
  engine::TweenSequence jump = engine::Tweens::Sequence().SetUpdate(Panel::AnimationClock).SetTarget(*this);
  sequence = jump;
  // With the defaults, five sprites start at 0, 0.1, 0.2, 0.3 and 0.4 s, and the last lands at 0.9
  // s. A destroyed sprite leaves its slot empty; the others keep their times.
  for (size_t i = 0; i < particles.size(); ++i)
    if (engine::GameObject* particle = particles[i].Get())
      AddParticleJump(jump, *particle, interval * static_cast<float>(i));
}

void UIParticleJumpAnimation::AddParticleJump(engine::TweenSequence& jump, engine::GameObject& particle, float at) {
  engine::GameObject* from = source.Get();
  engine::GameObject* to = destination.Get();
  if (!from || !to) return;
  engine::Transform& t = particle.GetTransform();
  // Both ends are read once, when Play is called, so a source or destination that moves later is
  // not followed.
  const Vec3 start = from->GetTransform().Position();
  const Vec3 end = to->GetTransform().Position();
  t.SetPosition(start);
  const Vec3 path[] = {start, CalculateRandomWaypoint(start, end, engine::Random::Cosmetic().Range(-1.0f, 1.0f)), end};
  engine::Transform* moved = &t;
  // Undoes the zero scale left by Spawn or by the previous arrival at the moment this flight
  // starts.
  jump.InsertCallback(at, [moved] { moved->SetLocalScale(Vec3::One()); });
  jump.Insert(at, engine::Tweens::Scale(t, rescale, duration * 0.5f));
  jump.Insert(at, engine::Tweens::MovePath(t, path, duration, 10).SetEase(engine::Ease::OutQuad));
  jump.Insert(at + duration * 0.5f, engine::Tweens::Scale(t, 1.0f, duration * 0.5f));
  jump.InsertCallback(at + duration, [moved] { moved->SetLocalScale(Vec3{}); });
  // Runs for each sprite, so with vibrations enabled five arrivals raise five requests.
  jump.InsertCallback(at + duration, [this] {
    if (vibrationsEnabled) VibrationRequested(VibrationType::LightImpact).Invoke();
  });
}
