#include "services/analytics/analytics_event_serializer.hpp"

#include <nlohmann/json.hpp>

namespace Analytics::Internal {
namespace {

// Collects the marked members; unmarkable kinds (positions, objects, maps,
// callbacks) are never parameters.
class MarkedFields final : public Ondrel::FieldVisitor {
 public:
  explicit MarkedFields(std::map<std::string, std::string>& out) : out_(out) {}
  void Int(std::string_view n, int32_t v, bool marked) override {
    if (marked) Put(n, std::to_string(v));
  }
  void Float(std::string_view n, float v, bool marked) override {
    // The shortest text that reads back as the same number, with a point.
    if (marked) Put(n, nlohmann::json(static_cast<double>(v)).dump());
  }
  void Bool(std::string_view n, bool v, bool marked) override {
    if (marked) Put(n, v ? "true" : "false");
  }
  void String(std::string_view n, std::string_view v, bool marked) override {
    if (marked) Put(n, std::string(v));
  }
  void Enum(std::string_view n, int32_t, std::string_view valueName, bool marked) override {
    if (marked) Put(n, std::string(valueName));
  }
  void Vector2(std::string_view, engine::Vec2) override {}
  void Vector3(std::string_view, engine::Vec3) override {}
  void Object(std::string_view, engine::ObjectId) override {}
  void StringMap(std::string_view, const std::map<std::string, std::string>&) override {}
  void Opaque(std::string_view) override {}

 private:
  void Put(std::string_view name, std::string value) { out_.insert_or_assign(std::string(name), std::move(value)); }
  std::map<std::string, std::string>& out_;
};

}  // namespace

std::optional<AnalyticsSerializedEvent> AnalyticsEventSerializer::Serialize(const Ondrel::EventProcessed& eventData) {
  if (!eventData.InnerEvent) return std::nullopt;
  return Serialize(*eventData.InnerEvent);
}

std::optional<AnalyticsSerializedEvent> AnalyticsEventSerializer::Serialize(const Ondrel::AbstractEvent& event) {
  if (!event.IsAnalyticsEvent()) return std::nullopt;
  AnalyticsSerializedEvent report;
  report.EventId = std::string(event.TypeName());
  MarkedFields fields(report.Parameters);
  event.VisitFields(fields);
  return report;
}

}  // namespace Analytics::Internal
