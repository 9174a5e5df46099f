/*
 * Turns a list of points into a curve that can be walked by distance. Build stores the points and
 * a running table of arc lengths, resolution_ entries per segment after the leading 0. PointAt
 * searches that table and hands the matching segment and parameter to Evaluate, so table and
 * resolution_ must come from the same Build.
 */
#include "engine/tween/catmull_rom_path.hpp"

#include <algorithm>

namespace engine {

void CatmullRomPath::Build(const Vec3* points, size_t count, int resolution) {
  resolution_ = std::clamp(resolution, 1, kMaxResolution);
  points_.clear();
  for (size_t i = 0; i < count; ++i)
    if (points_.empty() || Distance(points_.back(), points[i]) > 1e-6f) points_.push_back(points[i]);
  distances_.clear();
  distances_.push_back(0);
  length_ = 0;
  // With fewer than two points length_ stays 0, and PointAt returns before it reads the table.
  if (points_.size() < 2) return;
  Vec3 previous = points_[0];
  for (size_t segment = 0; segment + 1 < points_.size(); ++segment)
    for (int j = 1; j <= resolution_; ++j) {
      Vec3 p = Evaluate(segment, static_cast<float>(j) / static_cast<float>(resolution_));
      length_ += Distance(previous, p);
      distances_.push_back(length_);
      previous = p;
    }
}

Vec3 CatmullRomPath::Evaluate(size_t segment, float u) const {
  size_t last = points_.size() - 1;
  Vec3 p1 = points_[segment];
  Vec3 p2 = points_[segment + 1];
  // A missing neighbour is mirrored through the end point: p1 = 0 and p2 = 10 give p0 = -10.
  Vec3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2.0f - p2;
  Vec3 p3 = segment + 2 <= last ? points_[segment + 2] : p2 * 2.0f - p1;
  float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

Vec3 CatmullRomPath::PointAt(float t) const {
  if (points_.empty()) return {};
  if (length_ <= 0 || t <= 0) return points_.front();
  if (t >= 1) return points_.back();
  float target = t * length_;
  // The sample interval holding the target distance; within it the curve
  // parameter is taken as proportional to distance.
  auto it = std::upper_bound(distances_.begin(), distances_.end(), target);
  size_t k = static_cast<size_t>(it - distances_.begin()) - 1;
  // Rounding can bring target up to the last entry, which has no interval after it.
  if (k + 1 >= distances_.size()) return points_.back();
  float span = distances_[k + 1] - distances_[k];
  float f = span > 0 ? (target - distances_[k]) / span : 0;
  // With resolution 10, k = 23 gives segment 2 and u = (3 + f) / 10.
  size_t segment = k / static_cast<size_t>(resolution_);
  float sample = static_cast<float>(k % static_cast<size_t>(resolution_)) + f;
  return Evaluate(segment, sample / static_cast<float>(resolution_));
}

}  // namespace engine
