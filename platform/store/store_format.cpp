/*
 * Turns store entries into JSON text and back, either as a whole file or as one entry alone.
 * Writing appends straight to a string, and AppendEntry() serves both forms through its indent.
 * Reading first builds a JSON tree under fixed limits, then EntryFromJson() checks each entry's
 * type and value. Results gather in local variables and reach the caller's output only after the
 * last check has passed. Messages are put together on the way out: the inner check says what is
 * wrong, the caller adds which entry it was.
 */
#include "platform/store/store_format.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/json_reader.hpp"
#include "engine/json_writer.hpp"

namespace platform {
namespace {

// Floats are read as floats.
using StoreJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Files written by the game nest three levels; anything far deeper is damage.
constexpr int kMaxStoreDepth = 16;

// Returns false so that a caller can set the message and leave in one statement. The message comes
// by value, so it may be built from error itself, as ParseStoreEntry() does.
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

bool FloatFromJson(const StoreJson& v, float& out) {
  // Whole numbers pass too: a hand-written 1 is read as 1.0.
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

// The range is checked at 64 bits before narrowing, so 2147483648 is refused, not wrapped to a
// negative number. Large unsigned values have a branch of their own because they might not fit
// int64_t. A number with a fraction part, even 1.0, is no integer and fails.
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

// One entry's object, pretty-printed at the given level (indent >= 0) or on
// one line (indent < 0), as nlohmann::json's dump writes it. Floats are kept
// as floats: a value is written in the shortest form that reads back to the
// same float (0.1, not 0.10000000149011612).
void AppendEntry(std::string& out, const engine::StoreValue& value, int indent) {
  // At level 4 the members stand at 6 and the closing brace at 4 again; a negative level leaves
  // out line breaks and the blanks after colons.
  const bool pretty = indent >= 0;
  out += '{';
  if (pretty) engine::json::AppendNewLine(out, indent + 2);
  out += pretty ? "\"type\": " : "\"type\":";
  if (std::holds_alternative<int32_t>(value)) {
    out += "\"int\"";
  } else if (std::holds_alternative<float>(value)) {
    out += "\"float\"";
  } else {
    out += "\"string\"";
  }
  out += ',';
  if (pretty) engine::json::AppendNewLine(out, indent + 2);
  out += pretty ? "\"value\": " : "\"value\":";
  if (const int32_t* i = std::get_if<int32_t>(&value)) {
    engine::json::AppendInt(out, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    // These three strings must match the spellings FloatFromJson() accepts, or a stored value
    // would not load again.
    if (std::isnan(*f))
      out += "\"NaN\"";
    else if (std::isinf(*f))
      out += *f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    else
      engine::json::AppendFloat(out, *f);
  } else {
    engine::json::AppendString(out, std::get<std::string>(value));
  }
  if (pretty) engine::json::AppendNewLine(out, indent);
  out += '}';
}

bool EntryFromJson(const StoreJson& e, engine::StoreValue& out, std::string& error) {
  if (!e.is_object()) return Fail(error, "is not an object");
  auto type = e.find("type");
  auto value = e.find("value");
  // The string test must come before get_ref below, which throws on a value of another type.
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

// The first free name: with "Rated.duplicate" already in entries the result is
// "Rated.duplicate.2". Each copy must be added before the next name is asked for, or two copies
// would get the same one.
std::string SideName(const engine::StoreEntries& entries, const std::string& key) {
  const std::string base = key + kDuplicateSuffix;
  std::string name = base;
  for (int n = 2; entries.count(name); ++n) name = base + "." + std::to_string(n);
  return name;
}

}  // namespace

std::string FormatStoreFile(const engine::StoreEntries& entries) {
  std::string text;
  FormatStoreFileInto(text, entries);
  return text;
}

// Written piece by piece, not through a tree: the text of a store whose
// entries did not grow fits the buffer's storage and allocates nothing.
void FormatStoreFileInto(std::string& out, const engine::StoreEntries& entries) {
  out.clear();
  out += "{\n  \"format\": ";
  engine::json::AppendInt(out, kStoreFormatVersion);
  out += ",\n  \"entries\": ";
  if (entries.empty()) {
    out += "{}";
  } else {
    out += '{';
    // The comma goes before each entry but the first, so none trails after the last, which JSON
    // forbids.
    bool first = true;
    for (const auto& [key, value] : entries) {
      if (!first) out += ',';
      first = false;
      engine::json::AppendNewLine(out, 4);
      engine::json::AppendString(out, key);
      out += ": ";
      AppendEntry(out, value, 4);
    }
    engine::json::AppendNewLine(out, 2);
    out += '}';
  }
  out += "\n}\n";
}

bool ParseStoreFile(std::string_view text, engine::StoreEntries& out, std::string& error, std::string* repairs) {
  StoreJson root;
  engine::JsonReadResult<StoreJson> read = ParseJson(text, root);
  if (!read.ok) return Fail(error, read.error);
  if (!root.is_object()) return Fail(error, "the top level is not an object");
  auto format = root.find("format");
  // The type is tested before the comparison, so a "format" of 1.0 or "1" is refused here.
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
  // Runs after all first copies are in parsed, so a side name cannot take the place of a real
  // entry that happens to be called "Rated.duplicate".
  for (auto& dup : read.duplicates) {
    // Only repeats at depth 2 under "entries" become entries of their own; any other repeat, such
    // as a second "type" inside an entry, is passed over without a note.
    if (dup.depth != 2 || dup.parentKey != "entries") continue;
    engine::StoreValue value;
    std::string why;
    // A repeated copy must be a valid entry as well; a bad one rejects the whole text.
    if (!EntryFromJson(dup.discarded, value, why)) return Fail(error, "entry \"" + dup.key + "\" " + why);
    const std::string side = SideName(parsed, dup.key);
    parsed.emplace(side, std::move(value));
    if (!notes.empty()) notes += "; ";
    notes +=
        "entry \"" + dup.key + "\" appears more than once: the first copy is used, another is kept as \"" + side + "\"";
  }
  out = std::move(parsed);
  // Set only on success; a rejected text leaves the caller's repairs as they were.
  if (repairs) *repairs = std::move(notes);
  return true;
}

std::string FormatStoreEntry(const engine::StoreValue& value) {
  std::string text;
  // The int 1 gives {"type":"int","value":1}.
  AppendEntry(text, value, -1);
  return text;
}

bool ParseStoreEntry(std::string_view text, engine::StoreValue& out, std::string& error) {
  StoreJson root;
  engine::JsonReadResult<StoreJson> read = ParseJson(text, root);
  if (!read.ok) return Fail(error, read.error);
  engine::StoreValue value;
  // The check leaves "is not an object" in error, for example, which becomes "the entry is not an
  // object".
  if (!EntryFromJson(root, value, error)) return Fail(error, "the entry " + error);
  out = std::move(value);
  return true;
}

}  // namespace platform
