/*
 * Hands each event's fields, by name, to a visitor, which can read them without knowing the
 * event's type.
 */
#include "core/events/scoring_events.hpp"

#include "core/collectible_identity.hpp"

void ScoreAdded::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Int("Score", Score, false);
  v.Int("TotalScore", TotalScore, false);
  v.Vector3("SourcePosition", SourcePosition);
}

void ComboMultiplierChanged::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Int("ComboMultiplier", ComboMultiplier, true);
}
