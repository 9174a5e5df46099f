/*
 * Lists the fields of each service event for a visitor; events without data list nothing.
 */
#include "core/events/service_events.hpp"

#include "core/collectible_identity.hpp"

// Passes what the handle's IdOf gives, not the Savable object itself.
void SavableChanged::VisitFields(Ondrel::FieldVisitor& v) const { v.Object("Savable", Savable.IdOf()); }

void PrefsChanged::VisitFields(Ondrel::FieldVisitor&) const {}

void SaveFailed::VisitFields(Ondrel::FieldVisitor& v) const { v.String("Error", Error, false); }

void SaveRecovered::VisitFields(Ondrel::FieldVisitor&) const {}

void DailyActivityDetected::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Bool("IsFirstDailySession", IsFirstDailySession, true);
  v.Int("ConsecutiveDaysCount", ConsecutiveDaysCount, true);
}

void AnalyticsParameterRegistered::VisitFields(Ondrel::FieldVisitor& v) const {
  v.String("Name", Name, false);
  // A std::function has no value to print, so only the name is passed and the function is not
  // called.
  v.Opaque("ValueFunc");
}

void AnalyticsEventInvoked::VisitFields(Ondrel::FieldVisitor& v) const {
  v.String("EventId", EventId, false);
  v.StringMap("Parameters", Parameters);
}
