#pragma once
// The sky behind the world and the fog that fades distant geometry into the
// horizon. One per scene; without one the renderer uses these defaults.
#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

struct FogSettings {
  bool enabled = true;
  Color color{0.7f, 0.86f, 0.98f, 1};
  // Distance from the camera where the fog begins and where it is complete.
  float start = 40;
  float end = 140;
  // 0 before start, 1 after end, linear between.
  float Amount(float distance) const;
};

class Environment : public Behaviour<Environment> {
 public:
  Color skyTop{0.38f, 0.68f, 0.98f, 1};
  Color skyHorizon{0.72f, 0.87f, 0.99f, 1};
  FogSettings fog;
};

inline float FogSettings::Amount(float distance) const {
  if (!enabled) return 0;
  if (end <= start) return distance >= start ? 1.0f : 0.0f;
  return Clamp01((distance - start) / (end - start));
}

}  // namespace engine
