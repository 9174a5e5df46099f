#include "save/persistence.hpp"

#include <memory>

#include "core/events/service_events.hpp"
#include "save/game_settings.hpp"
#include "save/game_state.hpp"
#include "save/persistence_status.hpp"
#include "save/prefs.hpp"

namespace save {
namespace {

std::unique_ptr<engine::KeyValueStore>& Store() {
  static auto* store = new std::unique_ptr<engine::KeyValueStore>();  // lives to the end of the process
  return *store;
}

}  // namespace

void InitPersistence(std::unique_ptr<engine::KeyValueStore> store) {
  PersistenceStatus::Reset();
  Prefs::SetBackend(store.get());
  const bool replacing = Store() != nullptr;
  Store() = std::move(store);
  if (replacing) PrefsChanged().Invoke();
  GameSettings::Default();
  GameState::Default();
}

engine::SaveResult FlushPersistence() {
  // A set whose last write had to wait writes now; then everything goes out.
  GameSettings::Default().WritePending();
  GameState::Default().WritePending();
  return Prefs::SaveNow();
}

void FlushPersistenceSoon() {
  GameSettings::Default().WritePending();
  GameState::Default().WritePending();
  Prefs::SaveSoon();
}

void DeferSaves(bool deferred) { Prefs::SetSavesDeferred(deferred); }
void EndFrame() { Prefs::EndFrame(); }
void WaitForSaves() { Prefs::Backend().WaitForBackgroundSaves(); }

}  // namespace save
