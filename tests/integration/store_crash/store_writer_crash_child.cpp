// The game's saving as it runs in the game: savables change frame after
// frame, saves are deferred to the end of each frame and written by the file
// store's writer thread, until the child is killed.
// Usage: store_writer_crash_child DATA_DIR LOG_FILE SEED
// The log (plain write(2) calls, so all of it survives a SIGKILL) holds
//   "S <length>\n<store text>"  a frame's end handing that store text over
//   "C <length>\n<store text>"  that text in place as the store (after the rename)
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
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
#include "save/persistence.hpp"
#include "save/prefs.hpp"
#include "save/saturating.hpp"
#include "save/settings_savables.hpp"

namespace {

int g_log = -1;
std::mutex g_logMutex;  // the writer thread logs as well

void Log(char kind, const std::string& text) {
  const std::string record = std::string(1, kind) + " " + std::to_string(text.size()) + "\n" + text;
  std::lock_guard<std::mutex> lock(g_logMutex);
  WriteAllOrExit(g_log, record);
}

// The real file layer, noting what the store writes into its temporary file
// and logging it once the rename has put it in place.
class LoggingFiles final : public platform::FileLayer {
 public:
  using FileStatus = platform::FileStatus;
  FileStatus Read(const std::string& p, std::string& c) override { return real().Read(p, c); }
  FileStatus Open(const std::string& p, FileHandle& f) override { return real().Open(p, f); }
  FileStatus Write(FileHandle f, std::string_view data) override {
    written_.assign(data);
    return real().Write(f, data);
  }
  FileStatus Flush(FileHandle f) override { return real().Flush(f); }
  FileStatus Close(FileHandle f) override { return real().Close(f); }
  FileStatus Rename(const std::string& from, const std::string& to) override {
    FileStatus status = real().Rename(from, to);
    const bool placed = from.size() > 4 && from.compare(from.size() - 4, 4, ".tmp") == 0;
    if (status.Ok() && placed) Log('C', written_);
    return status;
  }
  FileStatus Remove(const std::string& p) override { return real().Remove(p); }
  FileStatus FlushDir(const std::string& d) override { return real().FlushDir(d); }
  FileStatus MakeDirs(const std::string& d) override { return real().MakeDirs(d); }
  bool Exists(const std::string& p) override { return real().Exists(p); }

 private:
  static platform::PosixFileLayer& real() { return platform::PosixFileLayer::Instance(); }
  std::string written_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  g_log = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
  if (g_log < 0) return 2;
  static LoggingFiles files;
  auto store = std::make_unique<platform::FileStore>(argv[1], files);
  if (!store->Notice().empty()) {
    std::fprintf(stderr, "store notice: %s\n", store->Notice().c_str());
    return 5;
  }
  platform::FileStore& file = *store;
  save::InitPersistence(std::move(store));
  save::DeferSaves(true);
  engine::Rng rng(std::strtoull(argv[3], nullptr, 10));
  for (int32_t frame = 0;; ++frame) {
    // A frame changes a few things, or nothing; its end hands them over.
    for (int n = rng.Range(0, 3); n > 0; --n) ChangeSomethingSaved(rng, frame);
    if (file.IsDirty()) Log('S', platform::FormatStoreFile(file.Entries()));
    save::EndFrame();
    usleep(static_cast<useconds_t>(rng.Range(0, 300)));
  }
}
