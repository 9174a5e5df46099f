#pragma once
// A Catmull-Rom curve through a list of points, sampled so that it can be
// travelled at constant speed: PointAt(0.5) is half-way along the curve's
// length, whatever the spacing of the points. The curve passes through every
// point; its ends continue the first and last segments in a straight line.
// Buffers keep their capacity across Build calls, so a reused path does not
// allocate once it has held as many points as it is given.
#include <cstddef>
#include <vector>

#include "engine/math.hpp"

namespace engine {

class CatmullRomPath {
 public:
  static constexpr int kMaxResolution = 100;

  // resolution = samples per segment (clamped to 1..kMaxResolution). Repeated
  // consecutive points are dropped; a single point gives a path of length 0.
  void Build(const Vec3* points, size_t count, int resolution);
  // t in [0, 1] of the length, clamped.
  Vec3 PointAt(float t) const;
  float Length() const { return length_; }
  size_t PointCount() const { return points_.size(); }

 private:
  Vec3 Evaluate(size_t segment, float u) const;
  std::vector<Vec3> points_;
  std::vector<float> distances_;  // arc length at each sample, first is 0
  int resolution_ = 1;
  float length_ = 0;
};

}  // namespace engine
