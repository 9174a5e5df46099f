#pragma once
// Turns a marked event into an analytics report: its type name and its
// marked fields and derived properties as texts (integers in decimal,
// booleans "true"/"false", enumerations by member name, strings unchanged).
// Unmarked events give nothing; the mark check is all that runs for them.
#include <map>
#include <optional>
#include <string>

#include "core/event_bus.hpp"

namespace Analytics::Internal {

struct AnalyticsSerializedEvent {
  std::string EventId;
  std::map<std::string, std::string> Parameters;
};

class AnalyticsEventSerializer {
 public:
  // The report of the event an EventProcessed carries.
  static std::optional<AnalyticsSerializedEvent> Serialize(const Ondrel::EventProcessed& eventData);
  static std::optional<AnalyticsSerializedEvent> Serialize(const Ondrel::AbstractEvent& event);
};

}  // namespace Analytics::Internal
