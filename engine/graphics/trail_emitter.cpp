/*
 * Keeps the ribbon as a queue of points, oldest first. While emitting, the last point is a head
 * that follows the object and the one before it is a fixed anchor; once the two are far enough
 * apart, the head is left in place and a new one is added on top of it.
 */
#include "engine/graphics/trail_emitter.hpp"

#include "engine/time.hpp"
#include "engine/transform.hpp"

namespace engine {

void TrailEmitter::SetEmitting(bool emitting) {
  // Only a change from off to on breaks the ribbon; repeating true continues it.
  if (emitting && !emitting_) newSegment_ = true;
  emitting_ = emitting;
}

Vec3 TrailEmitter::Head() const {
  Vec3 p = transform().TransformPoint(localOffset);
  p.y = 0;
  return p;
}

void TrailEmitter::Append(Vec3 position, bool startsSegment) {
  if (maxPoints == 0) return;
  if (points_.size() >= maxPoints) {
    points_.erase(points_.begin());
    // The new front has lost its predecessor, so nothing may join to it.
    if (!points_.empty()) points_.front().startsSegment = true;
  }
  points_.push_back({position, 0, startsSegment});
}

void TrailEmitter::Advance(float dt) {
  size_t dead = 0;
  for (Point& p : points_) {
    p.age += dt;
    if (p.age >= lifetime) ++dead;
  }
  // Points are in emission order, so the dead ones are a prefix.
  if (dead > 0) {
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(dead));
    if (!points_.empty()) points_.front().startsSegment = true;
  }
  if (!emitting_) return;
  Vec3 head = Head();
  if (newSegment_ || points_.empty()) {
    Append(head, true);
    Append(head, false);  // the moving head, dragged along until it is far enough
    newSegment_ = false;
    return;
  }
  // Expiry or eviction can leave a head without an anchor in its own segment.
  if (points_.size() < 2 || points_.back().startsSegment) {
    Append(head, false);
    return;
  }
  // Both references end their use before Append, which may erase or add points.
  Point& last = points_.back();
  const Point& anchor = points_[points_.size() - 2];
  last.position = head;
  // The head stays fresh; its fade begins once a newer head replaces it.
  last.age = 0;
  if (Distance(head, anchor.position) >= minVertexDistance) Append(head, false);
}

void TrailEmitter::LateUpdate() { Advance(Time::SecondsOn(Clock::Frame)); }

Color TrailEmitter::ColorOf(const Point& p) const {
  float left = lifetime > 0 ? Clamp01(1 - p.age / lifetime) : 0;
  return color.WithAlpha(color.a * left);
}

}  // namespace engine
