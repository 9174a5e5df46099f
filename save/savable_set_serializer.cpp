/*
 * Reads a set's stored text into savables and writes them back, with a damaged text copied aside
 * before it can be overwritten. Deserialize fetches the text, Read parses it entry by entry
 * through the binder, and faults travel as exceptions caught either per entry or for the whole
 * document. Serialize builds the full text in memory and only then stores it. The two share
 * awaitingKeptCopy: a load sets it when the copy could not be flushed, and writes are held back
 * while it is set.
 */
#include "save/savable_set_serializer.hpp"

#include <cassert>
#include <cctype>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/json_reader.hpp"
#include "save/prefs.hpp"
#include "save/save_notices.hpp"

namespace SaveSystem::Internal {
namespace {

using Json = nlohmann::ordered_json;

// A fault of the document that aborts its load.
class DocumentError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Faults of one entry: the entry is left out, the rest of the document loads.
StoredScalar ScalarFromJson(const Json& value, std::string_view member) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) {
    // Non-negative numbers are parsed as unsigned, so each sign has its own range test: 3000000000
    // is over 2147483647 and fails, and a value above the int64_t range is not misread as a
    // negative one.
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (fits) return static_cast<int32_t>(value.get<int64_t>());
    throw DocumentError("\"" + std::string(member) + "\" holds an integer outside 32 bits");
  }
  throw DocumentError("\"" + std::string(member) + "\" holds a " + value.type_name() +
                      " where a boolean, integer or string belongs");
}

// Must accept exactly what ScalarFromJson accepts: an item let through here that throws there
// would cost the whole entry instead of one pair.
bool IsScalar(const Json& value) {
  if (value.is_boolean() || value.is_string()) return true;
  if (!value.is_number_integer()) return false;
  return value.is_number_unsigned()
             ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
             : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                   value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
}

// A map member leaves out the items that are no scalars and counts them.
StoredMember MemberFromJson(const Json& value, std::string_view member, size_t& dropped) {
  if (!value.is_object()) return ScalarFromJson(value, member);
  StoredMap map;
  map.reserve(value.size());
  for (const auto& [key, item] : value.items()) {
    if (IsScalar(item))
      map.emplace_back(key, ScalarFromJson(item, member));
    else
      ++dropped;
  }
  return map;
}

}  // namespace

std::unique_ptr<const SavableSetSerializer::Settings> SavableSetSerializer::jsonSerializerSettings;

std::string SavableSetSerializer::PascalCaseNameContractResolver::ResolvePropertyName(std::string_view name) {
  std::string resolved(name);
  ApplyNamingRule(resolved, 0);
  return resolved;
}

SavableFactory SavableSetSerializer::MissingTypeSerializationBinder::BindToType(std::string_view moduleName,
                                                                                std::string_view className) const {
  SavableFactory factory = FindSavableClass(moduleName, className);
  if (!factory) throw MissingTypeException();
  return factory;
}

void SavableSetSerializer::HandleDeserializationError(ErrorEventArgs& args) {
  // The cast is on a pointer, so another kind of error gives null and handled becomes false, where
  // a reference cast would throw bad_cast.
  args.handled = dynamic_cast<const MissingTypeException*>(&args.error) != nullptr;
}

SavableSetSerializer::SavableSetSerializer(std::string setKey) : key(std::move(setKey)) {
  TryInitializeSerializer();
  document.reserve(kDocumentRoom);
}

void SavableSetSerializer::TryInitializeSerializer() {
  if (jsonSerializerSettings) return;
  jsonSerializerSettings = std::make_unique<const Settings>();
}

const SavableSetSerializer::Settings& SavableSetSerializer::JsonSerializerSettings() {
  TryInitializeSerializer();
  return *jsonSerializerSettings;
}

std::string SavableSetSerializer::Write(const std::vector<std::unique_ptr<Savable>>& savables) {
  std::string text;
  DocumentWriter().Write(savables, text);
  return text;
}

namespace {

// The savable of one entry; dropped counts the pairs of a map left out.
std::unique_ptr<Savable> ReadEntry(const Json& entry,
                                   const SavableSetSerializer::MissingTypeSerializationBinder& binder,
                                   size_t& dropped) {
  if (!entry.is_object()) throw DocumentError(std::string("it is a ") + entry.type_name() + ", not an object");
  auto tag = entry.find("$type");
  if (tag == entry.end() || !tag->is_string()) throw DocumentError("it has no \"$type\" string");
  const std::string_view text = tag->get_ref<const std::string&>();
  // For "CurrencySavable, Lanecode" the comma is at 15, which gives "CurrencySavable" and,
  // trimmed, "Lanecode". Without a comma the module stays empty, matches nothing, and the entry
  // counts as an unknown class.
  const size_t comma = text.find(',');
  const std::string_view className = Trim(text.substr(0, comma));
  const std::string_view moduleName =
      comma == std::string_view::npos ? std::string_view() : Trim(text.substr(comma + 1));
  std::unique_ptr<Savable> savable = binder.BindToType(moduleName, className)();
  for (const auto& [name, value] : entry.items()) {
    // A skipped member keeps the class's default, so documents with fewer or additional members
    // still load.
    if (name == "$type" || value.is_null() || !savable->HasStoredMember(name)) continue;
    // Both calls add to the same counter: the first for items that are no scalars, the second for
    // scalars of the wrong kind for a map.
    if (!savable->RestoreMember(name, MemberFromJson(value, name, dropped), dropped))
      throw DocumentError("\"" + name + "\" of " + std::string(className) + " holds a value of the wrong kind");
  }
  return savable;
}

std::string Join(const std::vector<std::string>& notes) {
  std::string all;
  for (const std::string& note : notes) all += (all.empty() ? "" : "; ") + note;
  return all;
}

}  // namespace

SavableSetSerializer::ReadResult SavableSetSerializer::Read(std::string_view text) {
  const Settings& settings = JsonSerializerSettings();
  ReadResult result;
  try {
    Json root;
    engine::JsonLimits limits;
    limits.maxDepth = kMaxDocumentDepth;
    engine::JsonReadResult<Json> parsed = engine::ReadJson(text, root, limits);
    if (!parsed.ok) throw DocumentError(parsed.error);
    if (!root.is_array()) throw DocumentError(std::string("the document is a ") + root.type_name() + ", not an array");
    size_t number = 0;
    for (const Json& entry : root) {
      // Counts from 1 and includes entries that are left out, so the number in a report is the
      // position in the stored array.
      ++number;
      size_t dropped = 0;
      try {
        // ReadEntry throws before anything is added, so a half-restored savable is destroyed and
        // does not reach the result.
        result.savables.push_back(ReadEntry(entry, settings.binder, dropped));
      } catch (const std::exception& error) {
        ErrorEventArgs args{error};
        HandleDeserializationError(args);
        // An unknown class is dropped quietly; any other fault of an entry
        // drops that entry alone and is reported.
        if (!args.handled)
          result.repairs.push_back("entry " + std::to_string(number) + " is left out (" + error.what() + ")");
        continue;
      }
      if (dropped)
        result.repairs.push_back("entry " + std::to_string(number) + " (" +
                                 std::string(result.savables.back()->TypeName()) + ") loses " +
                                 std::to_string(dropped) + (dropped == 1 ? " pair" : " pairs") + " of the wrong kind");
    }
  } catch (const std::exception& error) {
    // Reached when the fault is not confined to one entry, so the entries read so far are given up
    // too and error alone tells why.
    result.savables.clear();
    result.repairs.clear();
    result.ok = false;
    result.error = error.what();
  }
  return result;
}

void SavableSetSerializer::Serialize(const std::vector<std::unique_ptr<Savable>>& savables) {
  // A damaged document stays in the store until its copy aside is durable:
  // writing over it earlier would lose it for good if that copy never lands.
  if (awaitingKeptCopy && Prefs::SaveNow().Ok()) awaitingKeptCopy = false;
  // The flush failed again, so the change stays in memory until WritePending or the next change
  // retries.
  if (awaitingKeptCopy) {
    pendingWrite = true;
    return;
  }
  try {
    writer.Write(savables, document);
  } catch (const std::exception&) {
    pendingWrite = true;
    return;  // out of memory: the stored document stays as it was
  }
  pendingWrite = false;
  Prefs::SetString(key, document);
  Prefs::Save();
}

std::vector<std::unique_ptr<Savable>> SavableSetSerializer::Deserialize() {
  awaitingKeptCopy = false;  // decided again from what the store holds now
  const std::string text = Prefs::GetString(key, "");
  // An absent key, an empty string and a number all read as empty here; KeepNonDocument tells them
  // apart.
  if (text.empty()) {
    KeepNonDocument();
    return {};
  }
  ReadResult result = Read(text);
  if (!result.ok) {
    const std::string side = KeepUnreadable(text);
    save::ReportRepair(key + " is unreadable (" + result.error + "); kept as " + side +
                       "; that part of the game starts again from its defaults");
  } else if (!result.repairs.empty()) {
    const std::string side = KeepUnreadable(text);
    save::ReportRepair(key + ": " + Join(result.repairs) + "; the rest loads, and the document as it was is kept as " +
                       side);
  }
  // A member of a local is not moved implicitly, and a vector of unique_ptr cannot be copied.
  // After a rejected document it is empty, so Get<T> creates defaults.
  return std::move(result.savables);
}

// A number under the document's key (a hand edit) reads as no document; the
// number itself is kept aside in words before the set's first write.
void SavableSetSerializer::KeepNonDocument() {
  if (!Prefs::HasKey(key) || !Prefs::GetString(key, "").empty()) return;
  // Getting this default back shows that the key holds no string: a stored empty string would come
  // back as "" instead.
  static const std::string kNotText = "\x01";
  if (Prefs::GetString(key, kNotText) != kNotText) return;  // an empty document
  std::ostringstream words;
  // Nine significant digits are enough to tell any two floats apart.
  words.precision(9);
  const int32_t asInt = Prefs::GetInt(key, 0);
  // Asked with two defaults, a stored int 7 gives 7 twice, while a key without an int gives 0 and
  // 1, and the float is read.
  if (asInt == Prefs::GetInt(key, 1))
    words << asInt;
  else
    words << Prefs::GetFloat(key, 0);
  const std::string side = KeepUnreadable(words.str());
  save::ReportRepair(key + " holds a number, not a document; kept as " + side +
                     "; that part of the game starts again from its defaults");
}

std::string SavableSetSerializer::KeepUnreadable(const std::string& text) {
  // An earlier rejected document that differs keeps its place: the new one
  // takes the next free "<key>.unreadable.<n>".
  const std::string base = key + std::string(kUnreadableSuffix);
  std::string side = base;
  // With key "k", a different text under "k.unreadable" leads to "k.unreadable.2", then
  // "k.unreadable.3". Finding the same text ends the search too, so loading one damaged document
  // repeatedly keeps a single copy.
  for (int n = 2; Prefs::HasKey(side) && Prefs::GetString(side, "") != text; ++n) side = base + "." + std::to_string(n);
  if (!Prefs::HasKey(side)) Prefs::SetString(side, text);
  // Flushes even when the copy was already there, since an earlier flush of it may have failed.
  if (!Prefs::SaveNow().Ok()) awaitingKeptCopy = true;
  return side;
}

}  // namespace SaveSystem::Internal
