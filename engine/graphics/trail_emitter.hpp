#pragma once
// Skid marks: while emitting, the emitter leaves a ribbon of points on the
// road behind its object's position (plus a local offset, e.g. a rear
// wheel). Each point fades out over `lifetime` seconds and then leaves.
// Ages advance in LateUpdate on the frame clock (after the object moved).
// Storage is reserved for maxPoints; the oldest point gives way when full.
#include <span>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/reserved_vector.hpp"

namespace engine {

class TrailEmitter : public Behaviour<TrailEmitter> {
 public:
  TrailEmitter() { points_.reserve(maxPoints); }
  static constexpr bool kReusable = true;
  struct Point {
    Vec3 position;
    float age = 0;
    bool startsSegment = false;  // no ribbon joins it to the point before
  };

  float width = 0.32f;
  float lifetime = 2.0f;             // seconds until a point has faded out
  float minVertexDistance = 0.3f;    // a new point once the head moved this far
  Color color{0.14f, 0.14f, 0.17f, 0.6f};
  Vec3 localOffset{0, 0, 0};
  size_t maxPoints = 160;

  bool Emitting() const { return emitting_; }
  // Stopping ends the current ribbon; its points fade on. Starting again
  // begins a new one.
  void SetEmitting(bool emitting);
  // Ages the points by dt and, while emitting, extends the ribbon to the
  // current position.
  void Advance(float dt);
  std::span<const Point> Points() const { return points_; }
  // Colour of a point now: the alpha falls linearly to 0 over the lifetime.
  Color ColorOf(const Point& p) const;
  void Clear() { points_.clear(); }

 protected:
  void Awake() override { points_.reserve(maxPoints); }
  void LateUpdate() override;

 private:
  Vec3 Head() const;
  void Append(Vec3 position, bool startsSegment);

  ReservedVector<Point> points_;  // reserved when built, so copies hold the storage too
  bool emitting_ = false;
  bool newSegment_ = true;
};

}  // namespace engine
