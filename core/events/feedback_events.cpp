#include "core/events/feedback_events.hpp"

#include "core/collectible_identity.hpp"

void ReviveUsed::VisitFields(Ondrel::FieldVisitor&) const {}

void ReviveDeclined::VisitFields(Ondrel::FieldVisitor&) const {}

void CameraBlinkRequested::VisitFields(Ondrel::FieldVisitor&) const {}

void CameraShakeRequested::VisitFields(Ondrel::FieldVisitor& v) const { v.Float("Intensity", Intensity, false); }

void VibrationRequested::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Enum("VibrationType", static_cast<int32_t>(VibrationType), ToString(VibrationType), false);
}
