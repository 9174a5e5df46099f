#include "core/events/ad_events.hpp"

#include "core/collectible_identity.hpp"

void AdRequested::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Enum("AdType", static_cast<int32_t>(AdType), ToString(AdType), true);
  v.String("SourceId", SourceId, true);
}

void AdStarted::VisitFields(Ondrel::FieldVisitor&) const {}

void AdFinished::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Enum("AdType", static_cast<int32_t>(AdType), ToString(AdType), true);
  v.Enum("AdResult", static_cast<int32_t>(AdResult), ToString(AdResult), true);
  v.String("SourceId", SourceId, true);
}

void AdLureShown::VisitFields(Ondrel::FieldVisitor& v) const { v.String("SourceId", SourceId, true); }
