#include "save/persistence.hpp"

#include <memory>

#include "core/events/service_events.hpp"
#include "save/game_settings.hpp"
#include "save/game_state.hpp"
#include "save/prefs.hpp"

namespace save {
namespace {

std::unique_ptr<engine::KeyValueStore>& Store() {
  static auto* store = new std::unique_ptr<engine::KeyValueStore>();  // lives to the end of the process
  return *store;
}

}  // namespace

void InitPersistence(std::unique_ptr<engine::KeyValueStore> store) {
  Prefs::SetBackend(store.get());
  const bool replacing = Store() != nullptr;
  Store() = std::move(store);
  if (replacing) PrefsChanged().Invoke();
  GameSettings::Default();
  GameState::Default();
}

engine::SaveResult FlushPersistence() { return Prefs::Save(); }

}  // namespace save
