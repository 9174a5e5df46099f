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
// SaveInBackground() hands the same write to a writer thread (natively; the
// web build has none and saves at once): the text of the store as it is is
// made on the caller's thread, written, flushed and renamed on the writer's,
// one write at a time, a newer text replacing one that waits. Save() waits
// for the writer before it writes what is still unwritten, so it stays the
// moment after which everything is on disk.
//
// Loading never loses a file: one that cannot be read or parsed is renamed to
// `<name>.unreadable-<UTC time>` and the store starts from the previous copy
// if that one is readable, else empty. `Notice()` says what happened.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/kv_store.hpp"
#include "platform/store/file_layer.hpp"
#include "platform/store/store_writer.hpp"

namespace platform {

class FileStore final : public engine::MemoryStore {
 public:
  static constexpr const char* kFileName = "prefs.json";

  // Loads the store from dataDir (creating the folder with its parents).
  explicit FileStore(std::string dataDir, FileLayer& files = PosixFileLayer::Instance());
  // Writes what waits for the writer first.
  ~FileStore() override;

  engine::SaveResult Save() override;
  void SaveInBackground() override;
  std::optional<engine::SaveResult> TakeBackgroundResult() override;
  void WaitForBackgroundSaves() override;

  // What loading (and moving damaged files aside later) had to do about
  // damaged files, for the player to read; empty when the store loaded
  // cleanly or did not exist yet.
  std::string Notice() const;
  const std::string& Path() const { return path_; }
  const std::string& BackupPath() const { return backupPath_; }
  const std::string& TempPath() const { return tempPath_; }

 private:
  enum class LoadOutcome { Loaded, Missing, Unreadable };
  void Load();
  LoadOutcome TryLoad(const std::string& path, engine::StoreEntries& out, std::string& why);
  // Renames an unreadable file out of the way; remembers it when that fails,
  // so that no save overwrites it.
  void KeepAside(const std::string& path, const std::string& why);
  bool RetryKeepAside(std::string& error);
  // The whole crash-safe write of one store text: on the writer's thread
  // or, for Save(), on the caller's, never both at once (files_ is held).
  engine::SaveResult WriteFile(const std::string& text);
  engine::SaveResult WriteTemp(const std::string& text);
  engine::SaveResult Replace();
  void AddNotice(const std::string& text);
  void OnEntryChanged(const std::string& key, const engine::StoreValue* value) override;
  void OnCleared() override;
  // Takes the outcome of the writer's newest finished write: the store is
  // clean when that write held its last change.
  void CollectFinished();
  void ReserveText();
  static constexpr size_t kTextRoom = 16 << 10;

  FileLayer& files_;
  std::string dir_;
  std::string path_;
  // Made once: the writer's thread names them at every write.
  std::string tempPath_;
  std::string backupPath_;
  mutable std::mutex filesMutex_;   // held by a write; guards the two below
  std::vector<std::string> stuck_;  // unreadable files that could not be moved aside
  std::string notice_;
  uint64_t version_ = 0;           // counts the changes of the entries
  uint64_t submittedVersion_ = 0;  // of the newest text handed to the writer
  std::optional<engine::SaveResult> background_;  // not taken yet
  std::string text_;  // made for the writer; its storage is handed back and forth
  size_t lastTextSize_ = 0;
  std::unique_ptr<StoreWriter> writer_;  // last, so it finishes before the rest goes
};

}  // namespace platform
