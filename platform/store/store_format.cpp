#include "platform/store/store_format.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/json_reader.hpp"

namespace platform {
namespace {

// Floats are kept as floats, so a value is written in the shortest form that
// reads back to the same float (0.1, not 0.10000000149011612).
using StoreJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Files written by the game nest three levels; anything far deeper is damage.
constexpr int kMaxStoreDepth = 16;

bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// The game writes each key once; a repeated one is a hand edit or damage.
// The first copy stays in use, the others are handed back to be kept.
engine::JsonReadResult<StoreJson> ParseJson(std::string_view text, StoreJson& root) {
  engine::JsonLimits limits;
  limits.maxDepth = kMaxStoreDepth;
  limits.repeated = engine::JsonLimits::Repeated::KeepFirst;
  return engine::ReadJson(text, root, limits);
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

std::string SideName(const engine::StoreEntries& entries, const std::string& key) {
  const std::string base = key + kDuplicateSuffix;
  std::string name = base;
  for (int n = 2; entries.count(name); ++n) name = base + "." + std::to_string(n);
  return name;
}

}  // namespace

std::string FormatStoreFile(const engine::StoreEntries& entries) {
  StoreJson root = StoreJson::object();
  root["format"] = kStoreFormatVersion;
  StoreJson& out = root["entries"] = StoreJson::object();
  // The keys are unique and sorted already: appended without the ordered
  // object's look-up, which would make a large store cost n² to write.
  auto& members = static_cast<StoreJson::object_t::Container&>(out.get_ref<StoreJson::object_t&>());
  members.reserve(entries.size());
  for (const auto& [key, value] : entries) members.emplace_back(key, EntryToJson(value));
  return Dump(root, 2) + "\n";
}

void FormatStoreFileInto(std::string& out, const engine::StoreEntries& entries) { out = FormatStoreFile(entries); }

bool ParseStoreFile(std::string_view text, engine::StoreEntries& out, std::string& error, std::string* repairs) {
  StoreJson root;
  engine::JsonReadResult<StoreJson> read = ParseJson(text, root);
  if (!read.ok) return Fail(error, read.error);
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
  std::string notes;
  for (auto& dup : read.duplicates) {
    if (dup.depth != 2 || dup.parentKey != "entries") continue;
    engine::StoreValue value;
    std::string why;
    if (!EntryFromJson(dup.discarded, value, why)) return Fail(error, "entry \"" + dup.key + "\" " + why);
    const std::string side = SideName(parsed, dup.key);
    parsed.emplace(side, std::move(value));
    if (!notes.empty()) notes += "; ";
    notes +=
        "entry \"" + dup.key + "\" appears more than once: the first copy is used, another is kept as \"" + side + "\"";
  }
  out = std::move(parsed);
  if (repairs) *repairs = std::move(notes);
  return true;
}

std::string FormatStoreEntry(const engine::StoreValue& value) { return Dump(EntryToJson(value), -1); }

bool ParseStoreEntry(std::string_view text, engine::StoreValue& out, std::string& error) {
  StoreJson root;
  engine::JsonReadResult<StoreJson> read = ParseJson(text, root);
  if (!read.ok) return Fail(error, read.error);
  engine::StoreValue value;
  if (!EntryFromJson(root, value, error)) return Fail(error, "the entry " + error);
  out = std::move(value);
  return true;
}

}  // namespace platform
