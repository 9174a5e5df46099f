#pragma once
// Start-up of persistence for the program: the store of this build becomes
// the backend of Prefs and both savable sets load from it.
#include <string>

#include "engine/kv_store.hpp"

namespace save {

// dataDir is the --data-dir option (empty for the default folder). What
// loading had to repair (an unreadable store kept aside, a fallback to the
// previous copy) is printed to stderr as one line. A second call replaces the
// store and reloads the sets from the new one.
void InitPersistence(const std::string& dataDir);

// Flushes the store: call when the page is hidden or the program ends.
engine::SaveResult FlushPersistence();

}  // namespace save
