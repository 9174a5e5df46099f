#pragma once
// An authored curve of (time, value) keys, evaluated by linear
// interpolation between neighbouring keys and held flat beyond the first and
// the last key. An empty curve is 0 everywhere.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class KeyframeCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
  };
  KeyframeCurve() = default;
  explicit KeyframeCurve(std::vector<Key> keys);
  float Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return keys_; }

  // Reads [[time, value], ...]; false with a message when it is not one.
  static bool FromJson(const nlohmann::json& doc, KeyframeCurve& out, std::string& error);

 private:
  std::vector<Key> keys_;  // sorted by time
};
