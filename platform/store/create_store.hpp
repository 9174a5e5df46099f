#pragma once
// The persistent store of this build: localStorage in the browser, the file
// store in the data folder elsewhere.
#include <memory>
#include <string>

#include "engine/kv_store.hpp"

namespace platform {

// dataDir is the --data-dir option (empty for the default folder); the
// browser build ignores it. notice, when given, receives what loading had
// to do about damaged data (empty when nothing was wrong). On the desktop a
// LANECODE_FILE_FAULTS setting (file_faults.hpp) puts the store on a failing
// file layer; a malformed setting gives no store and the reason in error.
std::unique_ptr<engine::KeyValueStore> CreateStore(const std::string& dataDir, std::string* notice = nullptr,
                                                   std::string* error = nullptr);

}  // namespace platform
