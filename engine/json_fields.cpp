/*
 * Reads typed members out of a JSON object through chained calls that share one error state. The
 * first failure writes its message, and from then on each reader returns at once without touching
 * its output. An absent key is no failure: the output takes the fallback, or stays as it was for a
 * list of names. A value that is present but of the wrong type or out of range is refused, not
 * clamped.
 */
#include "engine/json_fields.hpp"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

std::string Number(double v) {
  char text[32];
  // %g keeps six significant digits, so a limit of 0.5 reads "0.5" and 1000000 reads "1e+06".
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// "\"key\" " then the rest. Built by appending: GCC 12 at -O3 warns about
// (harmless) overlapping copies in a chain that starts with a literal.
std::string Named(const char* key, const std::string& rest) {
  std::string text;
  // The spare 32 bytes hold the quotes, the space and a key of up to 29 characters; a longer key
  // only costs a reallocation.
  text.reserve(rest.size() + 32);
  text += '"';
  text += key;
  text += "\" ";
  text += rest;
  return text;
}

bool InRange(const nlohmann::json& v, double low, double high) {
  // The type check comes first because get<double> throws on other types. Both limits are
  // inclusive.
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  return std::isfinite(d) && d >= low && d <= high;
}

}  // namespace

std::string JsonValueText(const nlohmann::json& value) {
  // The replace handler substitutes invalid UTF-8, where the default one would throw while an
  // error is being reported.
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // 37 bytes plus three dots make 40, the longest text returned.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

JsonFields::JsonFields(const nlohmann::json& object, std::string& error) : object_(object), error_(error) {
  // Failing here turns all later reads into no-ops.
  if (!object_.is_object()) Fail("the asset is not a JSON object");
}

const nlohmann::json* JsonFields::Member(const char* key) const {
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(key);
  // Null means that the key is absent. A JSON null is found like other values and then fails the
  // reader's type check.
  return it == object_.end() ? nullptr : &*it;
}

bool JsonFields::Fail(std::string message) {
  // Later failures keep the first message.
  if (ok_) error_ = std::move(message);
  ok_ = false;
  return false;
}

JsonFields& JsonFields::Float(const char* key, float fallback, float low, float high, float& out) {
  if (!ok_) return *this;
  const nlohmann::json* v = Member(key);
  if (!v) {
    // The fallback is not checked against low and high.
    out = fallback;
    return *this;
  }
  if (!InRange(*v, low, high)) {
    Fail(Named(key, std::string("must be a number from ") + Number(low) + " to " + Number(high) + ", not " +
                        JsonValueText(*v)));
    return *this;
  }
  out = v->get<float>();
  return *this;
}

JsonFields& JsonFields::Int(const char* key, int fallback, int low, int high, int& out) {
  if (!ok_) return *this;
  const nlohmann::json* v = Member(key);
  if (!v) {
    out = fallback;
    return *this;
  }
  // Goes by value, not by notation: 3.0 passes as 3, while 2.5 is refused. The range test runs
  // first, so get<double> sees only numbers and the cast below fits an int.
  if (!InRange(*v, low, high) || std::floor(v->get<double>()) != v->get<double>()) {
    Fail(Named(key, std::string("must be a whole number from ") + Number(low) + " to " + Number(high) + ", not " +
                        JsonValueText(*v)));
    return *this;
  }
  out = static_cast<int>(v->get<double>());
  return *this;
}

JsonFields& JsonFields::Bool(const char* key, bool fallback, bool& out) {
  if (!ok_) return *this;
  const nlohmann::json* v = Member(key);
  if (!v) {
    out = fallback;
    return *this;
  }
  if (!v->is_boolean()) {
    Fail(Named(key, std::string("must be true or false, not ") + JsonValueText(*v)));
    return *this;
  }
  out = v->get<bool>();
  return *this;
}

JsonFields& JsonFields::String(const char* key, const std::string& fallback, std::string& out) {
  if (!ok_) return *this;
  const nlohmann::json* v = Member(key);
  if (!v) {
    out = fallback;
    return *this;
  }
  if (!v->is_string()) {
    Fail(Named(key, std::string("must be a text, not ") + JsonValueText(*v)));
    return *this;
  }
  out = v->get<std::string>();
  return *this;
}

JsonFields& JsonFields::Vec3(const char* key, engine::Vec3 fallback, float low, float high, engine::Vec3& out) {
  if (!ok_) return *this;
  const nlohmann::json* v = Member(key);
  if (!v) {
    out = fallback;
    return *this;
  }
  // The order matters: the elements are indexed only once the value is known to be an array of
  // three.
  if (!v->is_array() || v->size() != 3 || !InRange((*v)[0], low, high) || !InRange((*v)[1], low, high) ||
      !InRange((*v)[2], low, high)) {
    Fail(Named(key, std::string("must be [x, y, z] with numbers from ") + Number(low) + " to " + Number(high) +
                        ", not " + JsonValueText(*v)));
    return *this;
  }
  out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
  return *this;
}

JsonFields& JsonFields::Strings(const char* key, size_t maxCount, std::vector<std::string>& out) {
  if (!ok_) return *this;
  const nlohmann::json* v = Member(key);
  if (!v) return *this;
  bool ok = v->is_array() && v->size() <= maxCount;
  // Checks the whole list before anything is copied, so a bad entry leaves out unchanged.
  for (size_t i = 0; ok && i < v->size(); ++i) ok = (*v)[i].is_string();
  if (!ok) {
    Fail(Named(key, std::string("must be a list of at most ") + std::to_string(maxCount) + " names"));
    return *this;
  }
  // Appends, so names already in out stay in front.
  for (const auto& name : *v) out.push_back(name.get<std::string>());
  return *this;
}

}  // namespace engine
