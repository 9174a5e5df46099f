#pragma once
// The desktop store: every entry in one JSON file, `prefs.json`, in the data
// folder (format: store_format.hpp).
//
// Save() is crash safe: it writes `prefs.json.tmp`, flushes it, renames the
// current `prefs.json` to `prefs.json.bak` (the previous copy), renames the
// temporary over `prefs.json` and flushes the folder. Killed or powered off
// at any point, the folder holds the old store or the new one, whole. Any
// failing step is reported and leaves the old store readable; the entries
// stay in memory and the next Save() tries again.
//
// Loading never loses a file: one that cannot be read or parsed is renamed to
// `<name>.unreadable-<UTC time>` and the store starts from the previous copy
// if that one is readable, else empty. `Notice()` says what happened.
#include <string>
#include <vector>

#include "engine/kv_store.hpp"
#include "platform/store/file_layer.hpp"

namespace platform {

class FileStore final : public engine::MemoryStore {
 public:
  static constexpr const char* kFileName = "prefs.json";

  // Loads the store from dataDir (creating the folder with its parents).
  explicit FileStore(std::string dataDir, FileLayer& files = PosixFileLayer::Instance());

  engine::SaveResult Save() override;

  // What loading had to do about damaged files, for the player to read;
  // empty when the store loaded cleanly or did not exist yet.
  const std::string& Notice() const { return notice_; }
  const std::string& Path() const { return path_; }
  std::string BackupPath() const { return path_ + ".bak"; }
  std::string TempPath() const { return path_ + ".tmp"; }

 private:
  enum class LoadOutcome { Loaded, Missing, Unreadable };
  void Load();
  LoadOutcome TryLoad(const std::string& path, engine::StoreEntries& out, std::string& why);
  // Renames an unreadable file out of the way; remembers it when that fails,
  // so that no save overwrites it.
  void KeepAside(const std::string& path, const std::string& why);
  bool RetryKeepAside(std::string& error);
  engine::SaveResult WriteTemp(const std::string& text);
  engine::SaveResult Replace();
  void AddNotice(const std::string& text);

  FileLayer& files_;
  std::string dir_;
  std::string path_;
  std::vector<std::string> stuck_;  // unreadable files that could not be moved aside
  std::string notice_;
};

}  // namespace platform
