/*
 * Builds a KeyManager from its JSON document, field by field. An absent field keeps its initial
 * value, and one of the wrong shape stops the reading with an error that names the field but does
 * not quote its content.
 */
#include "services/keys/key_manager.hpp"

#include <cstdio>
#include <utility>

namespace {

using KeyManagement::Internal::MobileKeyPair;
using KeyManagement::Internal::UniversalKey;

// Reads one string member of a key object; absent is empty.
bool ReadString(const nlohmann::json& object, const char* member, std::string& out) {
  auto it = object.find(member);
  if (it == object.end() || it->is_null()) return true;
  // No message is written here, because only the caller knows which field the object belongs to.
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool ReadUniversal(const nlohmann::json& doc, const char* field, UniversalKey& out, std::string& error) {
  auto it = doc.find(field);
  if (it == doc.end()) return true;
  std::string key;
  // The object test must come first: find on a string or a number reports the member as absent, so
  // a malformed field would pass as an empty key.
  if (!it->is_object() || !ReadString(*it, "key", key)) {
    error = std::string("field \"") + field + "\" must be an object with a string \"key\"";
    return false;
  }
  out = UniversalKey(std::move(key));
  return true;
}

bool ReadPair(const nlohmann::json& doc, const char* field, MobileKeyPair& out, std::string& error) {
  auto it = doc.find(field);
  if (it == doc.end()) return true;
  std::string android, iOS;
  // Both halves are read into locals, so a bad "iOSKey" leaves out untouched. An object with only
  // "androidKey" is accepted and its iOS half stays empty.
  if (!it->is_object() || !ReadString(*it, "androidKey", android) || !ReadString(*it, "iOSKey", iOS)) {
    error = std::string("field \"") + field + "\" must be an object with strings \"androidKey\" and \"iOSKey\"";
    return false;
  }
  out = MobileKeyPair(std::move(android), std::move(iOS));
  return true;
}

}  // namespace

std::unique_ptr<KeyManager> KeyManager::FromJson(const nlohmann::json& doc, std::string& error) {
  auto keys = std::make_unique<KeyManager>();
  // The chain stops at the first bad field, so error describes that one and the partly filled
  // object is destroyed on return.
  const bool ok = ReadUniversal(doc, "localizationGameSheet", keys->localizationGameSheet, error) &&
                  ReadPair(doc, "analyticsKey", keys->analyticsKey, error) &&
                  ReadUniversal(doc, "adSdkKey", keys->adSdkKey, error) &&
                  ReadPair(doc, "rewardedAdUnit", keys->rewardedAdUnit, error) &&
                  ReadUniversal(doc, "attributionKey", keys->attributionKey, error) &&
                  ReadUniversal(doc, "appStoreAppId", keys->appStoreAppId, error);
  if (!ok) return nullptr;
  return keys;
}
