#include "core/events/input_events.hpp"

#include "core/collectible_identity.hpp"

void TapDetected::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Vector2("Position", Position);
  v.Bool("IsOverUI", IsOverUI, false);
}

void HoldStartDetected::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Vector2("Position", Position);
  v.Bool("IsOverUI", IsOverUI, false);
}

void HoldEndDetected::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Vector2("Position", Position);
  v.Float("Duration", Duration, false);
  v.Bool("IsOverUI", IsOverUI, false);
}

void SwipeStartDetected::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Vector2("Position", Position);
  v.Bool("IsOverUI", IsOverUI, false);
}

void SwipeEndDetected::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Enum("Direction", static_cast<int32_t>(Direction), ToString(Direction), false);
  v.Vector2("StartPosition", StartPosition);
  v.Vector2("EndPosition", EndPosition);
  v.Bool("IsOverUI", IsOverUI, false);
}
