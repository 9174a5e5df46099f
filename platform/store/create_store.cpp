/*
 * Builds the store for the platform and passes on what loading it reported. Outside the browser
 * the file layer is chosen first, because the file store already loads through it in its
 * constructor; a fault setting that does not parse ends creation before that.
 */
#include "platform/store/create_store.hpp"

#ifdef __EMSCRIPTEN__
#include "platform/store/local_storage_store.hpp"
#else
#include <cstdlib>

#include "platform/store/data_dir.hpp"
#include "platform/store/file_faults.hpp"
#include "platform/store/file_store.hpp"
#endif

namespace platform {

#ifdef __EMSCRIPTEN__
std::unique_ptr<engine::KeyValueStore> CreateStore(const std::string&, std::string* notice, std::string*) {
  auto store = std::make_unique<LocalStorageStore>(LocalStorageStore::kPrefix);
  if (notice) *notice = store->Notice();
  return store;
}
#else
namespace {

// The file layer of the store: the real one, or one failing as the
// environment asks. It outlives every store made on it.
FileLayer* Files(std::string& error) {
  const char* setting = std::getenv(kFileFaultsVariable);
  // Only an unset variable selects the real layer; an empty value goes on to the parser, which
  // rejects it.
  if (!setting) return &PosixFileLayer::Instance();
  std::vector<FileFault> faults;
  if (!ParseFileFaults(setting, faults, error)) {
    error = std::string(kFileFaultsVariable) + ": " + error;
    return nullptr;
  }
  // Made once and never deleted, since each FileStore holds a reference to its layer. Later calls
  // share this object.
  static auto* faulty = new FaultyFileLayer(PosixFileLayer::Instance());
  // Otherwise plans from an earlier call would stay for operations the current setting does not
  // name.
  faulty->Heal();
  ApplyFileFaults(faults, *faulty);
  return faulty;
}

}  // namespace

std::unique_ptr<engine::KeyValueStore> CreateStore(const std::string& dataDir, std::string* notice,
                                                   std::string* error) {
  std::string why;
  FileLayer* files = Files(why);
  if (!files) {
    if (error) *error = why;
    return nullptr;
  }
  auto store = std::make_unique<FileStore>(ResolveDataDir(dataDir, CurrentDataDirEnvironment()), *files);
  if (notice) *notice = store->Notice();
  return store;
}
#endif

}  // namespace platform
