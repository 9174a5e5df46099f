/*
 * Evaluates a piecewise linear curve and reads one from JSON. The constructor sorts the keys,
 * which the binary search in Evaluate depends on, so a document may list them in any order.
 */
#include "level/keyframe_curve.hpp"

#include <algorithm>
#include <cmath>

KeyframeCurve::KeyframeCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
  // Stable, so keys sharing a time keep their listed order and make a step: with (0, 0), (5, 1),
  // (5, 3), (10, 3) the curve climbs to 1 and is 3 from time 5 on.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float KeyframeCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Strictly between the first and last key, next has a key before it. Keys (0, 10) and (20, 30)
  // at time 5 give 10 + 20 * 0.25 = 15.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  return a.value + (b.value - a.value) * ((time - a.time) / span);
}

bool KeyframeCurve::FromJson(const nlohmann::json& doc, KeyframeCurve& out, std::string& error) {
  if (!doc.is_array() || doc.empty()) {
    error = "a curve is a non-empty list of [time, value] keys";
    return false;
  }
  std::vector<Key> keys;
  for (const auto& key : doc) {
    if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
      error = "a curve key is [time, value] with two numbers";
      return false;
    }
    Key k{key[0].get<float>(), key[1].get<float>()};
    if (!std::isfinite(k.time) || !std::isfinite(k.value)) {
      error = "a curve key must be finite";
      return false;
    }
    keys.push_back(k);
  }
  out = KeyframeCurve(std::move(keys));
  return true;
}
