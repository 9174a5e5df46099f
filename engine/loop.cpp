/*
 * Moves the clocks on by a clamped delta, catches the fixed clock up in whole steps, then runs the
 * frame's hooks, with systems called in the order they were added.
 */
#include "engine/loop.hpp"

#include <algorithm>

namespace engine {

void Loop::RemoveSystem(System& system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

void Loop::Tick(double realDelta) {
  Scene& scene = *scene_;
  scene.MakeCurrent();
  Time::State& t = Time::state();
  float unscaled = static_cast<float>(std::clamp(realDelta, 0.0, static_cast<double>(Time::kMaximumDeltaTime)));
  t.unscaledDeltaTime = unscaled;
  t.deltaTime = unscaled * t.timeScale;
  t.unscaledTime += unscaled;
  t.time += t.deltaTime;
  ++t.frameCount;

  scene.RunPendingStarts();
  // From fixedTime 0 and time 0.05, steps run to 0.02 and 0.04 and the remainder waits; 1e-7 keeps
  // rounding from delaying a due step.
  while (t.fixedTime + Time::kFixedDeltaTime <= t.time + 1e-7) {
    t.inFixedStep = true;
    t.fixedTime += Time::kFixedDeltaTime;
    scene.RunHook<Hook::FixedUpdate>();
    for (System* s : systems_) s->OnFixedStep();
    t.inFixedStep = false;
    scene.RunPendingStarts();
  }
  scene.RunHook<Hook::Update>();
  scene.ResumeRoutines();
  scene.RunHook<Hook::LateUpdate>();
  for (System* s : systems_) s->OnFrameEnd();
  for (System* s : systems_) s->OnRender();
  scene.FlushDestroyed();
}

}  // namespace engine
