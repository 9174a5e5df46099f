#pragma once
// Whatever a car's cruise control sees ahead. A plain obstacle stands still,
// so cars queue in front of it; a moving one reports the speed a follower
// matches. Obstacles are found by their scene object in constant time: the
// look-ahead of every car asks once per fixed step.
#include "engine/component.hpp"

class Obstacle : public engine::Behaviour<Obstacle> {
 public:
  static constexpr bool kReusable = true;
  virtual float MultipliedSpeed() const { return 0; }
  // A car rather than a fixed obstacle.
  virtual bool IsCar() const { return false; }
  // The live obstacle on the object, or null.
  static Obstacle* On(const engine::GameObject& object);
  // Makes room for `count` obstacles at once, so that they register
  // without allocating.
  static void Reserve(size_t count);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
