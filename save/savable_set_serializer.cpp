#include "save/savable_set_serializer.hpp"

#include <cassert>
#include <cctype>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "save/prefs.hpp"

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

Json ScalarToJson(const StoredScalar& scalar) {
  return std::visit([](const auto& v) { return Json(v); }, scalar);
}

Json MemberToJson(const StoredMember& member) {
  if (const auto* scalar = std::get_if<StoredScalar>(&member)) return ScalarToJson(*scalar);
  Json object = Json::object();
  for (const auto& [key, value] : std::get<StoredMap>(member))
    object[SavableSetSerializer::PascalCaseNameContractResolver::ResolvePropertyName(key)] = ScalarToJson(value);
  return object;
}

StoredScalar ScalarFromJson(const Json& value, std::string_view member) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) {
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

StoredMember MemberFromJson(const Json& value, std::string_view member) {
  if (!value.is_object()) return ScalarFromJson(value, member);
  StoredMap map;
  for (const auto& [key, item] : value.items()) map.emplace_back(key, ScalarFromJson(item, member));
  return map;
}

}  // namespace

std::unique_ptr<const SavableSetSerializer::Settings> SavableSetSerializer::jsonSerializerSettings;

std::string SavableSetSerializer::PascalCaseNameContractResolver::ResolvePropertyName(std::string_view name) {
  std::string resolved(name);
  const size_t count = resolved.size() < 2 ? resolved.size() : 1;
  for (size_t i = 0; i < count; ++i)
    resolved[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(resolved[i])));
  return resolved;
}

SavableFactory SavableSetSerializer::MissingTypeSerializationBinder::BindToType(std::string_view moduleName,
                                                                                std::string_view className) const {
  SavableFactory factory = FindSavableClass(moduleName, className);
  if (!factory) throw MissingTypeException();
  return factory;
}

void SavableSetSerializer::HandleDeserializationError(ErrorEventArgs& args) {
  args.handled = dynamic_cast<const MissingTypeException*>(&args.error) != nullptr;
}

SavableSetSerializer::SavableSetSerializer(std::string setKey) : key(std::move(setKey)) { TryInitializeSerializer(); }

void SavableSetSerializer::TryInitializeSerializer() {
  if (jsonSerializerSettings) return;
  jsonSerializerSettings = std::make_unique<const Settings>();
}

const SavableSetSerializer::Settings& SavableSetSerializer::JsonSerializerSettings() {
  TryInitializeSerializer();
  return *jsonSerializerSettings;
}

std::string SavableSetSerializer::Write(const std::vector<std::unique_ptr<Savable>>& savables) {
  const Settings& settings = JsonSerializerSettings();
  Json root = Json::array();
  for (const auto& savable : savables) {
    assert(FindSavableClass(kModuleName, savable->TypeName()) &&
           "a savable class must be on the allow-list in savable_registry.cpp, or its entry is dropped on reading");
    Json entry = Json::object();
    entry["$type"] = std::string(savable->TypeName()) + ", " + std::string(kModuleName);
    for (const NamedMember& member : savable->StoredMembers())
      entry[settings.contractResolver.ResolvePropertyName(member.name)] = MemberToJson(member.value);
    root.push_back(std::move(entry));
  }
  // Text that is not UTF-8 (an id from a broken asset) is replaced, never thrown about.
  return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

namespace {

std::unique_ptr<Savable> ReadEntry(const Json& entry,
                                   const SavableSetSerializer::MissingTypeSerializationBinder& binder) {
  if (!entry.is_object()) throw DocumentError(std::string("an entry is a ") + entry.type_name() + ", not an object");
  auto tag = entry.find("$type");
  if (tag == entry.end() || !tag->is_string()) throw DocumentError("an entry has no \"$type\" string");
  const std::string_view text = tag->get_ref<const std::string&>();
  const size_t comma = text.find(',');
  const std::string_view className = Trim(text.substr(0, comma));
  const std::string_view moduleName =
      comma == std::string_view::npos ? std::string_view() : Trim(text.substr(comma + 1));
  std::unique_ptr<Savable> savable = binder.BindToType(moduleName, className)();
  for (const auto& [name, value] : entry.items()) {
    if (name == "$type" || value.is_null() || !savable->HasStoredMember(name)) continue;
    if (!savable->RestoreMember(name, MemberFromJson(value, name)))
      throw DocumentError("\"" + name + "\" of " + std::string(className) + " holds a value of the wrong kind");
  }
  return savable;
}

}  // namespace

SavableSetSerializer::ReadResult SavableSetSerializer::Read(std::string_view text) {
  const Settings& settings = JsonSerializerSettings();
  ReadResult result;
  try {
    const Json root = Json::parse(text);
    if (!root.is_array()) throw DocumentError(std::string("the document is a ") + root.type_name() + ", not an array");
    for (const Json& entry : root) {
      try {
        result.savables.push_back(ReadEntry(entry, settings.binder));
      } catch (const std::exception& error) {
        ErrorEventArgs args{error};
        HandleDeserializationError(args);
        if (!args.handled) throw;
      }
    }
  } catch (const std::exception& error) {
    result.savables.clear();
    result.ok = false;
    result.error = error.what();
  }
  return result;
}

void SavableSetSerializer::Serialize(const std::vector<std::unique_ptr<Savable>>& savables) {
  std::string text;
  try {
    text = Write(savables);
  } catch (const std::exception&) {
    return;  // out of memory: the stored document stays as it was
  }
  Prefs::SetString(key, text);
  Prefs::Save();
}

std::vector<std::unique_ptr<Savable>> SavableSetSerializer::Deserialize() {
  const std::string text = Prefs::GetString(key, "");
  if (text.empty()) return {};
  ReadResult result = Read(text);
  if (!result.ok) KeepUnreadable(text);
  return std::move(result.savables);
}

void SavableSetSerializer::KeepUnreadable(const std::string& text) {
  // An earlier rejected document that differs keeps its place: the new one
  // takes the next free "<key>.unreadable.<n>".
  const std::string base = key + std::string(kUnreadableSuffix);
  std::string side = base;
  for (int n = 2; Prefs::HasKey(side) && Prefs::GetString(side, "") != text; ++n) side = base + "." + std::to_string(n);
  if (Prefs::HasKey(side)) return;
  Prefs::SetString(side, text);
  Prefs::Save();
}

}  // namespace SaveSystem::Internal
