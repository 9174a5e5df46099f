#include "save/prefs.hpp"

#include <cassert>

#include "core/events/service_events.hpp"
#include "save/persistence_status.hpp"

namespace {

struct PrefsState {
  engine::KeyValueStore* backend = nullptr;
  engine::MemoryStore fallback;
  engine::SaveResult lastSave = engine::SaveResult::Success();
};

PrefsState& State() {
  static PrefsState* state = new PrefsState();  // outlives the sets that flush on exit
  return *state;
}

}  // namespace

void Prefs::SetBackend(engine::KeyValueStore* store) { State().backend = store; }

engine::KeyValueStore& Prefs::Backend() {
  PrefsState& s = State();
  assert(s.backend && "Prefs::SetBackend must be called before the store is used");
  return s.backend ? *s.backend : s.fallback;
}

engine::SaveResult Prefs::Save() {
  engine::SaveResult result = Backend().Save();
  State().lastSave = result;
  save::PersistenceStatus::Record(result);
  return result;
}

const engine::SaveResult& Prefs::LastSaveResult() { return State().lastSave; }

bool Prefs::HasKey(const std::string& key) { return Backend().HasKey(key); }
float Prefs::GetFloat(const std::string& key, float defaultValue) { return Backend().GetFloat(key, defaultValue); }
void Prefs::SetFloat(const std::string& key, float value) { Backend().SetFloat(key, value); }
int32_t Prefs::GetInt(const std::string& key, int32_t defaultValue) { return Backend().GetInt(key, defaultValue); }
void Prefs::SetInt(const std::string& key, int32_t value) { Backend().SetInt(key, value); }
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Backend().GetString(key, defaultValue);
}
void Prefs::SetString(const std::string& key, const std::string& value) { Backend().SetString(key, value); }
bool Prefs::GetBool(const std::string& key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }
void Prefs::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

void Prefs::Delete(const std::string& key) {
  Backend().DeleteKey(key);
  PrefsChanged().Invoke();
}

void Prefs::DeleteAll() {
  Backend().DeleteAll();
  PrefsChanged().Invoke();
}
