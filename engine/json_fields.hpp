#pragma once
// Reading the members of a content file within limits. Each read takes the
// member's name, the value used when it is absent and the range a sound
// value lies in; the first member that is present but not such a value
// stops the reads and leaves a message naming it, for the loader to report
// with the file's name:
//
//   engine::JsonFields f(doc, error);
//   f.Float("LaneWidth", 2.5f, 0.5f, 10, asset.LaneWidth).Int("Lanes", 3, 1, 8, asset.LaneCount);
//   if (!f.Ok()) return nullptr;  // error: "\"Lanes\" must be a whole number from 1 to 8, not 40"
//
// The limits are what keeps a damaged file from running the game away: a
// road a billion units long, a level index that sizes a table of billions.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace engine {

class JsonFields {
 public:
  JsonFields(const nlohmann::json& object, std::string& error);

  JsonFields& Float(const char* key, float fallback, float low, float high, float& out);
  // A whole number (2 or 2.0).
  JsonFields& Int(const char* key, int fallback, int low, int high, int& out);
  JsonFields& Bool(const char* key, bool fallback, bool& out);
  JsonFields& String(const char* key, const std::string& fallback, std::string& out);
  // [x, y, z], each from low to high.
  JsonFields& Vec3(const char* key, engine::Vec3 fallback, float low, float high, engine::Vec3& out);
  // A list of at most maxCount strings.
  JsonFields& Strings(const char* key, size_t maxCount, std::vector<std::string>& out);

  // The member, present (null when absent); reading it counts as a read.
  const nlohmann::json* Member(const char* key) const;
  // Sets the message for a check of the caller's own; false for chaining.
  bool Fail(std::string message);
  bool Ok() const { return ok_; }

 private:
  const nlohmann::json& object_;
  std::string& error_;
  bool ok_ = true;
};

// "-1e+30" for a value in a message.
std::string JsonValueText(const nlohmann::json& value);

}  // namespace engine
