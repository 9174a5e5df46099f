#include "platform/store/store_format.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

// Floats are kept as floats, so a value is written in the shortest form that
// reads back to the same float (0.1, not 0.10000000149011612).
using StoreJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Keeps the parser's message (line, column, what was expected) instead of
// throwing it.
class CapturingSax : public nlohmann::detail::json_sax_dom_parser<StoreJson> {
 public:
  CapturingSax(StoreJson& result, std::string& message) : json_sax_dom_parser(result, false), message_(message) {}
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& lastToken, const Exception& ex) {
    message_ = ex.what();
    return json_sax_dom_parser::parse_error(position, lastToken, ex);
  }

 private:
  std::string& message_;
};

bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

bool ParseJson(std::string_view text, StoreJson& root, std::string& error) {
  std::string message;
  CapturingSax sax(root, message);
  if (StoreJson::sax_parse(text, &sax) && !sax.is_errored()) return true;
  error = "not valid JSON: " + (message.empty() ? std::string("parse error") : message);
  return false;
}

StoreJson FloatToJson(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  return f;
}

bool FloatFromJson(const StoreJson& v, float& out) {
  if (v.is_number()) {
    out = v.get<float>();
    return true;
  }
  if (!v.is_string()) return false;
  const auto& s = v.get_ref<const std::string&>();
  if (s == "NaN")
    out = std::numeric_limits<float>::quiet_NaN();
  else if (s == "Infinity")
    out = std::numeric_limits<float>::infinity();
  else if (s == "-Infinity")
    out = -std::numeric_limits<float>::infinity();
  else
    return false;
  return true;
}

bool IntFromJson(const StoreJson& v, int32_t& out) {
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(u);
    return true;
  }
  if (!v.is_number_integer()) return false;
  const int64_t i = v.get<int64_t>();
  if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(i);
  return true;
}

StoreJson EntryToJson(const engine::StoreValue& value) {
  StoreJson e = StoreJson::object();
  if (const int32_t* i = std::get_if<int32_t>(&value)) {
    e["type"] = "int";
    e["value"] = *i;
  } else if (const float* f = std::get_if<float>(&value)) {
    e["type"] = "float";
    e["value"] = FloatToJson(*f);
  } else {
    e["type"] = "string";
    e["value"] = std::get<std::string>(value);
  }
  return e;
}

bool EntryFromJson(const StoreJson& e, engine::StoreValue& out, std::string& error) {
  if (!e.is_object()) return Fail(error, "is not an object");
  auto type = e.find("type");
  auto value = e.find("value");
  if (type == e.end() || !type->is_string()) return Fail(error, "has no \"type\" string");
  if (value == e.end()) return Fail(error, "has no \"value\"");
  const auto& t = type->get_ref<const std::string&>();
  if (t == "int") {
    int32_t i;
    if (!IntFromJson(*value, i)) return Fail(error, "has an \"int\" value that is not a 32-bit integer");
    out = i;
  } else if (t == "float") {
    float f;
    if (!FloatFromJson(*value, f)) return Fail(error, "has a \"float\" value that is not a number");
    out = f;
  } else if (t == "string") {
    if (!value->is_string()) return Fail(error, "has a \"string\" value that is not a string");
    out = value->get<std::string>();
  } else {
    return Fail(error, "has the unknown type \"" + t + "\" (int, float or string)");
  }
  return true;
}

// Text written by the store must never fail to dump: bytes that are not
// UTF-8 are replaced rather than thrown about.
std::string Dump(const StoreJson& j, int indent) {
  return j.dump(indent, ' ', false, StoreJson::error_handler_t::replace);
}

}  // namespace

std::string FormatStoreFile(const engine::StoreEntries& entries) {
  StoreJson root = StoreJson::object();
  root["format"] = kStoreFormatVersion;
  StoreJson& out = root["entries"] = StoreJson::object();
  for (const auto& [key, value] : entries) out[key] = EntryToJson(value);
  return Dump(root, 2) + "\n";
}

bool ParseStoreFile(std::string_view text, engine::StoreEntries& out, std::string& error) {
  StoreJson root;
  if (!ParseJson(text, root, error)) return false;
  if (!root.is_object()) return Fail(error, "the top level is not an object");
  auto format = root.find("format");
  if (format == root.end() || !format->is_number_integer()) return Fail(error, "\"format\" is missing or not a number");
  if (*format != kStoreFormatVersion)
    return Fail(error, "\"format\" is " + format->dump() + "; this version reads format " +
                           std::to_string(kStoreFormatVersion));
  auto entries = root.find("entries");
  if (entries == root.end() || !entries->is_object()) return Fail(error, "\"entries\" is missing or not an object");
  engine::StoreEntries parsed;
  for (const auto& [key, entry] : entries->items()) {
    engine::StoreValue value;
    std::string why;
    if (!EntryFromJson(entry, value, why)) return Fail(error, "entry \"" + key + "\" " + why);
    parsed.insert_or_assign(key, std::move(value));
  }
  out = std::move(parsed);
  return true;
}

std::string FormatStoreEntry(const engine::StoreValue& value) { return Dump(EntryToJson(value), -1); }

bool ParseStoreEntry(std::string_view text, engine::StoreValue& out, std::string& error) {
  StoreJson root;
  if (!ParseJson(text, root, error)) return false;
  engine::StoreValue value;
  if (!EntryFromJson(root, value, error)) return Fail(error, "the entry " + error);
  out = std::move(value);
  return true;
}

}  // namespace platform
