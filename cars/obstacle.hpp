#pragma once
// Whatever a car's cruise control sees ahead. A plain obstacle stands still,
// so cars queue in front of it; a moving one reports the speed a follower
// matches.
#include "engine/component.hpp"

class Obstacle : public engine::Behaviour<Obstacle> {
 public:
  virtual float MultipliedSpeed() const { return 0; }
};
