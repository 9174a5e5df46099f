// Changes savables and plain keys in a tight loop through the real file store
// until it is killed. Usage: store_crash_child DATA_DIR LOG_FILE SEED
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "crash_log.hpp"
#include "saved_change.hpp"
#include "engine/random.hpp"
#include "platform/store/file_store.hpp"
#include "platform/store/store_format.hpp"
#include "save/collection_savable.hpp"
#include "save/game_settings.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/prefs.hpp"
#include "save/saturating.hpp"
#include "save/settings_savables.hpp"

namespace {

// Logs every save around the real store's Save.
class LoggingStore final : public engine::MemoryStore {
 public:
  LoggingStore(platform::FileStore& store, int log) : store_(store), log_(log) {}
  bool HasKey(const std::string& k) const override { return store_.HasKey(k); }
  int32_t GetInt(const std::string& k, int32_t d) const override { return store_.GetInt(k, d); }
  void SetInt(const std::string& k, int32_t v) override { store_.SetInt(k, v); }
  float GetFloat(const std::string& k, float d) const override { return store_.GetFloat(k, d); }
  void SetFloat(const std::string& k, float v) override { store_.SetFloat(k, v); }
  std::string GetString(const std::string& k, const std::string& d) const override { return store_.GetString(k, d); }
  void SetString(const std::string& k, const std::string& v) override { store_.SetString(k, v); }
  void DeleteKey(const std::string& k) override { store_.DeleteKey(k); }
  void DeleteAll() override { store_.DeleteAll(); }
  engine::SaveResult Save() override {
    // Formatted before Save runs, so a kill in the middle of the save still leaves the attempted
    // text in the log, where ParseCrashLog reports it as pending.
    const std::string text = platform::FormatStoreFile(store_.Entries());
    // The length counts bytes, so newlines inside the text don't end the record: a 12-byte text
    // goes out as "S 12", a newline, then those 12 bytes.
    WriteAllOrExit(log_, "S " + std::to_string(text.size()) + "\n" + text);
    engine::SaveResult result = store_.Save();
    if (!result) {
      std::fprintf(stderr, "save failed: %s\n", result.Error().c_str());
      // Leaves the S record without its D; status 4 tells a failed save from a failed log write,
      // which exits with 3.
      std::_Exit(4);
    }
    // A kill between Save's return and this write leaves a finished save logged as pending, so a
    // reader has to accept the pending text as well as the committed one.
    WriteAllOrExit(log_, "D\n");
    return result;
  }

 private:
  platform::FileStore& store_;
  int log_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  // Truncated on each start, so the log covers this run only and its reader must supply the store
  // text the run began from.
  const int log = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
  if (log < 0) return 2;
  platform::FileStore file(argv[1]);
  if (!file.Notice().empty()) {
    std::fprintf(stderr, "store notice: %s\n", file.Notice().c_str());
    return 5;
  }
  LoggingStore store(file, log);
  // Must come before the first change, or saves would bypass the log. The loop below never ends,
  // so the local store outlives its use.
  Prefs::SetBackend(&store);
  engine::Rng rng(std::strtoull(argv[3], nullptr, 10));
  for (int32_t i = 0;; ++i) ChangeSomethingSaved(rng, i);
}
