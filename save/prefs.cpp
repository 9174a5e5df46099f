/*
 * Forwards key-value access to the current backend and decides when a flush happens. While saves
 * are deferred, Save only sets saveAsked, and EndFrame later turns any number of such requests
 * into one background write. SaveNow and SaveSoon both clear the request, so it is not written
 * twice. Outcomes pass through Record, which updates lastSave and PersistenceStatus together.
 */
#include "save/prefs.hpp"

#include <cassert>
#include <optional>

#include "core/events/service_events.hpp"
#include "save/persistence_status.hpp"

namespace {

struct PrefsState {
  engine::KeyValueStore* backend = nullptr;
  engine::MemoryStore fallback;
  engine::SaveResult lastSave = engine::SaveResult::Success();
  bool deferred = false;
  bool saveAsked = false;
};

PrefsState& State() {
  static PrefsState* state = new PrefsState();  // outlives the sets that flush on exit
  return *state;
}

void Record(const engine::SaveResult& result) {
  State().lastSave = result;
  save::PersistenceStatus::Record(result);
}

}  // namespace

void Prefs::SetBackend(engine::KeyValueStore* store) {
  PrefsState& s = State();
  s.backend = store;
  // A request made for the previous store is not carried over to the new one.
  s.saveAsked = false;
}

engine::KeyValueStore& Prefs::Backend() {
  PrefsState& s = State();
  assert(s.backend && "Prefs::SetBackend must be called before the store is used");
  // With asserts compiled out, a missing backend leads to the in-memory fallback instead of a null
  // dereference.
  return s.backend ? *s.backend : s.fallback;
}

engine::SaveResult Prefs::Save() {
  PrefsState& s = State();
  if (!s.deferred) return SaveNow();
  s.saveAsked = true;
  // This is the outcome of an earlier flush, not of the write just asked for.
  return s.lastSave;
}

engine::SaveResult Prefs::SaveNow() {
  State().saveAsked = false;
  engine::SaveResult result = Backend().Save();
  Record(result);
  return result;
}

void Prefs::SaveSoon() {
  PrefsState& s = State();
  s.saveAsked = false;
  Backend().SaveInBackground();
  // The background write may still be running, so there may be no result yet; EndFrame picks it up
  // in a later frame.
  if (std::optional<engine::SaveResult> finished = Backend().TakeBackgroundResult()) Record(*finished);
}

void Prefs::SetSavesDeferred(bool deferred) {
  PrefsState& s = State();
  s.deferred = deferred;
  // With deferral off, a request still open is flushed here and waited for, rather than left for a
  // later EndFrame.
  if (!deferred && s.saveAsked) SaveNow();
}

void Prefs::EndFrame() {
  PrefsState& s = State();
  if (s.saveAsked) {
    SaveSoon();
    return;
  }
  if (std::optional<engine::SaveResult> finished = Backend().TakeBackgroundResult()) Record(*finished);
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
// The default goes through the same 1 or 0 mapping, and a stored 2 reads as false.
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
