#pragma once
// The sun: a colour and intensity arriving from one direction, plus the
// ambient light of the sky (from above) and of the ground (from below)
// that keeps faces turned away from the sun bright.
#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

class DirectionalLight : public Behaviour<DirectionalLight> {
 public:
  Color color{1.0f, 0.97f, 0.9f, 1};
  float intensity = 1.0f;
  // The direction the light travels, from the sun towards the ground.
  Vec3 direction = Vec3{0.35f, -1.0f, 0.45f}.Normalized();
  Color skyAmbient{0.62f, 0.7f, 0.82f, 1};
  Color groundAmbient{0.42f, 0.42f, 0.38f, 1};
};

}  // namespace engine
