/*
 * Flattens marked events into pairs of name and text. Serialize takes the event's type name as the
 * id, then SerializeInto passes a MarkedFields visitor to the event's VisitFields, and the visitor
 * writes each marked field straight into the caller's parameters.
 */
#include "services/analytics/analytics_event_serializer.hpp"

#include <array>
#include <charconv>

#include "engine/json_writer.hpp"

namespace Analytics::Internal {
namespace {

// Collects the marked members; unmarkable kinds (positions, objects, maps,
// callbacks) are never parameters.
class MarkedFields final : public Ondrel::FieldVisitor {
 public:
  explicit MarkedFields(AnalyticsParameters& out) : out_(out) {}
  void Int(std::string_view n, int32_t v, bool marked) override {
    if (!marked) return;
    // The longest int32_t text, "-2147483648", has 11 characters, so to_chars cannot run out of
    // room.
    std::array<char, 16> text;
    const auto written = std::to_chars(text.data(), text.data() + text.size(), v);
    // to_chars writes no terminating zero, so the length comes from written.ptr: 42 gives a view
    // of two characters.
    Put(n, std::string_view(text.data(), static_cast<size_t>(written.ptr - text.data())));
  }
  void Float(std::string_view n, float v, bool marked) override {
    // The shortest text that reads back as the same number, with a point.
    std::array<char, 64> text;
    if (marked) Put(n, engine::json::DoubleText(static_cast<double>(v), text));
  }
  void Bool(std::string_view n, bool v, bool marked) override {
    if (marked) Put(n, v ? "true" : "false");
  }
  void String(std::string_view n, std::string_view v, bool marked) override {
    if (marked) Put(n, v);
  }
  void Enum(std::string_view n, int32_t, std::string_view valueName, bool marked) override {
    if (marked) Put(n, valueName);
  }
  void Vector2(std::string_view, engine::Vec2) override {}
  void Vector3(std::string_view, engine::Vec3) override {}
  void Object(std::string_view, engine::ObjectId) override {}
  void StringMap(std::string_view, const AnalyticsParameters&) override {}
  void Opaque(std::string_view) override {}

 private:
  void Put(std::string_view name, std::string_view value) { out_.Set(name, value); }
  AnalyticsParameters& out_;
};

}  // namespace

std::optional<AnalyticsSerializedEvent> AnalyticsEventSerializer::Serialize(const Ondrel::EventProcessed& eventData) {
  if (!eventData.InnerEvent) return std::nullopt;
  return Serialize(*eventData.InnerEvent);
}

std::optional<AnalyticsSerializedEvent> AnalyticsEventSerializer::Serialize(const Ondrel::AbstractEvent& event) {
  // Checked here although SerializeInto checks too, because its result is ignored below: without
  // this an unmarked event would give a report with an id and no parameters.
  if (!event.IsAnalyticsEvent()) return std::nullopt;
  AnalyticsSerializedEvent report;
  report.EventId = event.TypeName();
  SerializeInto(event, report.Parameters);
  return report;
}

bool AnalyticsEventSerializer::SerializeInto(const Ondrel::AbstractEvent& event, AnalyticsParameters& parameters) {
  if (!event.IsAnalyticsEvent()) return false;
  // The visitor holds a reference to parameters, so pairs land there during the visit and nothing
  // needs copying back.
  MarkedFields fields(parameters);
  event.VisitFields(fields);
  return true;
}

}  // namespace Analytics::Internal
