#pragma once
// Reflection of event fields, in declaration order, for the event log and the
// analytics pipeline. Every event record lists its fields (and derived
// properties) to a visitor; `analytics` marks a field that is reported as an
// analytics parameter.
#include <cstdint>
#include <string_view>

#include "core/analytics_parameters.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace Ondrel {

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Int(std::string_view name, int32_t value, bool analytics) = 0;
  virtual void Float(std::string_view name, float value, bool analytics) = 0;
  virtual void Bool(std::string_view name, bool value, bool analytics) = 0;
  virtual void String(std::string_view name, std::string_view value, bool analytics) = 0;
  // An enumeration: its numeric value and the name of that value.
  virtual void Enum(std::string_view name, int32_t value, std::string_view valueName, bool analytics) = 0;
  virtual void Vector2(std::string_view name, engine::Vec2 value) = 0;
  virtual void Vector3(std::string_view name, engine::Vec3 value) = 0;
  // A live object named by the event; null name when it is gone or unset.
  virtual void Object(std::string_view name, engine::ObjectId id) = 0;
  // Texts by name, in name order.
  virtual void StringMap(std::string_view name, const AnalyticsParameters& value) = 0;
  // An opaque value (a callback) that only its name describes.
  virtual void Opaque(std::string_view name) = 0;
};

}  // namespace Ondrel
