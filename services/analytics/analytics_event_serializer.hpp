#pragma once
// Turns a marked event into an analytics report: its type name and its
// marked fields and derived properties as texts (integers in decimal,
// booleans "true"/"false", enumerations by member name, strings unchanged).
// Unmarked events give nothing; the mark check is all that runs for them.
#include <optional>

#include "core/analytics_parameters.hpp"

#include "core/event_bus.hpp"

namespace Analytics::Internal {

struct AnalyticsSerializedEvent {
  AnalyticsText EventId;
  AnalyticsParameters Parameters;
};

class AnalyticsEventSerializer {
 public:
  // The report of the event an EventProcessed carries.
  static std::optional<AnalyticsSerializedEvent> Serialize(const Ondrel::EventProcessed& eventData);
  static std::optional<AnalyticsSerializedEvent> Serialize(const Ondrel::AbstractEvent& event);
  // The marked fields of an event into parameters (which keep the pairs they
  // held); false, and nothing added, for an unmarked event.
  static bool SerializeInto(const Ondrel::AbstractEvent& event, AnalyticsParameters& parameters);
};

}  // namespace Analytics::Internal
