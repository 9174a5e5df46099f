#pragma once
// Start-up of persistence for the program: the store of this build becomes
// the backend of Prefs and both savable sets load from it.
#include <memory>

#include "engine/kv_store.hpp"

namespace save {

// Takes the store the app opened for this build. A second call replaces the
// store and reloads the sets from the new one.
void InitPersistence(std::unique_ptr<engine::KeyValueStore> store);

// Writes what is waiting and flushes the store: call when the game pauses,
// the page is hidden and the program ends. The outcome is also recorded in
// PersistenceStatus, as every flush's is.
engine::SaveResult FlushPersistence();

}  // namespace save
