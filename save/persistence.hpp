#pragma once
// Start-up of persistence for the program: the store of this build becomes
// the backend of Prefs and both savable sets load from it.
#include <memory>

#include "engine/kv_store.hpp"

namespace save {

// Takes the store the app opened for this build. A second call replaces the
// store and reloads the sets from the new one.
void InitPersistence(std::unique_ptr<engine::KeyValueStore> store);

// Writes what is waiting and flushes the store, waiting for it: call when
// the page is hidden, the scene reloads and the program ends. The outcome is
// also recorded in PersistenceStatus, as every flush's is.
engine::SaveResult FlushPersistence();
// The same without waiting: what is waiting goes to the store's writer now
// (the game pauses).
void FlushPersistenceSoon();

// The game's saves are deferred to the end of each frame and written off
// the frame path (Prefs::SetSavesDeferred); EndFrame() is called after each.
void DeferSaves(bool deferred);
void EndFrame();
// Returns once the saves handed to the store's writer so far are on disk
// (or failed); starts none. For tests and tools that read the store's files.
void WaitForSaves();

}  // namespace save
