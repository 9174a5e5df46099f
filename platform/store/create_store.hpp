#pragma once
// The persistent store of this build: localStorage in the browser, the file
// store in the data folder elsewhere.
#include <memory>
#include <string>

#include "engine/kv_store.hpp"

namespace platform {

// dataDir is the --data-dir option (empty for the default folder); the
// browser build ignores it. notice, when given, receives what loading had
// to do about damaged data (empty when nothing was wrong).
std::unique_ptr<engine::KeyValueStore> CreateStore(const std::string& dataDir, std::string* notice = nullptr);

}  // namespace platform
