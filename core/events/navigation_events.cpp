#include "core/events/navigation_events.hpp"

#include "core/collectible_identity.hpp"

void BackToHomeRequested::VisitFields(Ondrel::FieldVisitor&) const {}

void CollectionPanelRequested::VisitFields(Ondrel::FieldVisitor&) const {}

void SettingsPanelRequested::VisitFields(Ondrel::FieldVisitor&) const {}

void DeveloperPanelRequested::VisitFields(Ondrel::FieldVisitor&) const {}

void ReplaySaveRequested::VisitFields(Ondrel::FieldVisitor&) const {}

void ProgressBackupRequested::VisitFields(Ondrel::FieldVisitor&) const {}

void ProgressRestoreRequested::VisitFields(Ondrel::FieldVisitor&) const {}

void PolicyAccepted::VisitFields(Ondrel::FieldVisitor&) const {}

void RatingSubmitted::VisitFields(Ondrel::FieldVisitor& v) const { v.Int("Rating", Rating, true); }

void ReferenceResolutionChanged::VisitFields(Ondrel::FieldVisitor&) const {}

void ReducedMotionChanged::VisitFields(Ondrel::FieldVisitor& v) const { v.Bool("IsReduced", IsReduced, false); }

void LocalizationChanged::VisitFields(Ondrel::FieldVisitor&) const {}
