#include "platform/store/create_store.hpp"

#ifdef __EMSCRIPTEN__
#include "platform/store/local_storage_store.hpp"
#else
#include "platform/store/data_dir.hpp"
#include "platform/store/file_store.hpp"
#endif

namespace platform {

std::unique_ptr<engine::KeyValueStore> CreateStore(const std::string& dataDir, std::string* notice) {
#ifdef __EMSCRIPTEN__
  (void)dataDir;
  auto store = std::make_unique<LocalStorageStore>(LocalStorageStore::kPrefix);
#else
  auto store = std::make_unique<FileStore>(ResolveDataDir(dataDir, CurrentDataDirEnvironment()));
#endif
  if (notice) *notice = store->Notice();
  return store;
}

}  // namespace platform
