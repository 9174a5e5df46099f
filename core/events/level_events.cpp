#include "core/events/level_events.hpp"

#include "core/collectible_identity.hpp"

void LevelStartRequested::VisitFields(Ondrel::FieldVisitor& v) const { v.Int("Index", Index, false); }

void LevelSpawned::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Int("LayoutIndex", LayoutIndex, false);
  v.Object("EnvironmentSet", EnvironmentSet.IdOf());
  v.Object("CustomLevel", CustomLevel.IdOf());
}

void LevelStarted::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Int("LevelIndex", LevelIndex, true);
  v.Int("RequiredProgress", RequiredProgress, false);
  v.Float("Difficulty", Difficulty, false);
  v.Int("DisplayIndex", DisplayIndex(), false);
}

void LevelProgressAdded::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Int("Progress", Progress, false);
  v.Int("TotalProgress", TotalProgress, false);
  v.Int("RequiredProgress", RequiredProgress, false);
}

void LevelFinished::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Int("LevelIndex", LevelIndex, true);
  v.Enum("LevelResult", static_cast<int32_t>(LevelResult), ToString(LevelResult), true);
  v.Int("TotalScore", TotalScore, true);
  v.Int("DisplayIndex", DisplayIndex(), false);
}

void LevelSummaryStarted::VisitFields(Ondrel::FieldVisitor&) const {}

void LevelSummaryFinished::VisitFields(Ondrel::FieldVisitor&) const {}

void LevelTransitionStarted::VisitFields(Ondrel::FieldVisitor&) const {}

void LevelTransitionFinished::VisitFields(Ondrel::FieldVisitor&) const {}

void PauseToggled::VisitFields(Ondrel::FieldVisitor& v) const { v.Bool("IsPaused", IsPaused, false); }
