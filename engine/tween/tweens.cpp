/*
 * Turns the requests of the header templates into records held by the current TweenRunner.
 * NewTween runs first and fills in the id, by which SetPathPoints then finds the same record; with
 * no runner the id is left untouched and nothing is recorded.
 */
#include "engine/tween/tweens.hpp"

#include <cassert>

#include "engine/tween/tween_runner.hpp"

namespace engine {
namespace detail {

TweenRecord* NewTween(TweenId& id, const ValueOps* ops, float duration) {
  TweenRunner* runner = TweenRunner::Current();
  assert(runner && "tweens are built while a TweenRunner exists");
  if (!runner) return nullptr;
  id = runner->Create(RecordKind::Tween);
  TweenRecord* r = runner->Resolve(id);
  r->ops = ops;
  r->duration = SaneTime(duration);
  return r;
}

void SetPathPoints(TweenId id, std::span<const Vec3> waypoints, int resolution) {
  TweenRunner* runner = TweenRunner::Current();
  TweenRecord* r = runner ? runner->Resolve(id) : nullptr;
  if (!r) return;
  PathSlot& slot = runner->AttachPath(*r);
  // Slot 0 stays free for the start value, which PathOps::Capture writes when the tween begins;
  // three waypoints make four points.
  slot.points.resize(waypoints.size() + 1);
  for (size_t i = 0; i < waypoints.size(); ++i) slot.points[i + 1] = waypoints[i];
  slot.resolution = resolution;
}

}  // namespace detail

namespace Tweens {

TweenSequence Sequence() {
  TweenRunner* runner = TweenRunner::Current();
  assert(runner && "sequences are built while a TweenRunner exists");
  return TweenSequence(runner ? runner->Create(detail::RecordKind::Sequence) : TweenId{});
}

}  // namespace Tweens
}  // namespace engine
