#pragma once
// The frame loop. One Tick is one frame:
//   pending Starts → fixed steps of 0.02 s (FixedUpdate, then each system's
//   fixed step: physics with its callbacks, fixed-clock tweens) → Update →
//   routines → LateUpdate → frame-end systems (frame-clock tweens) →
//   render → deferred destruction.
#include <vector>

#include "engine/scene.hpp"
#include "engine/time.hpp"

namespace engine {

// Engine services that run inside the loop's phases (physics, tweens, render).
class System {
 public:
  virtual ~System() = default;
  virtual void OnFixedStep() {}
  virtual void OnFrameEnd() {}
  virtual void OnRender() {}
};

class Loop {
 public:
  explicit Loop(Scene& scene) : scene_(&scene) {}
  void AddSystem(System& system) { systems_.push_back(&system); }
  void RemoveSystem(System& system);
  // Advances one frame by realDelta seconds of real time.
  void Tick(double realDelta);
  Scene& GetScene() const { return *scene_; }
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

 private:
  Scene* scene_;
  std::vector<System*> systems_;
  int targetFrameRate_ = 60;
};

}  // namespace engine
