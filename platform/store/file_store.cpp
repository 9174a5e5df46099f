#include "platform/store/file_store.hpp"

#include <cerrno>

#include "platform/store/side_name.hpp"
#include "platform/store/store_format.hpp"

namespace platform {
namespace {

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

FileStore::FileStore(std::string dataDir, FileLayer& files)
    : files_(files), dir_(std::move(dataDir)), path_(dir_ + "/" + kFileName) {
  Load();
}

FileStore::LoadOutcome FileStore::TryLoad(const std::string& path, engine::StoreEntries& out, std::string& why) {
  std::string text;
  FileStatus status = files_.Read(path, text);
  if (status.code == ENOENT) return LoadOutcome::Missing;
  if (!status.Ok()) {
    why = status.message;
    return LoadOutcome::Unreadable;
  }
  std::string repairs;
  if (!ParseStoreFile(text, out, why, &repairs)) return LoadOutcome::Unreadable;
  if (!repairs.empty()) AddNotice(FileName(path) + ": " + repairs);
  return LoadOutcome::Loaded;
}

void FileStore::Load() {
  FileStatus made = files_.MakeDirs(dir_);
  if (!made.Ok()) AddNotice("the data folder is not usable (" + made.message + "); nothing will be saved");
  engine::StoreEntries entries;
  std::string why;
  LoadOutcome main = TryLoad(path_, entries, why);
  if (main == LoadOutcome::Loaded) {
    MemoryStore::Replace(std::move(entries));
    return;
  }
  if (main == LoadOutcome::Unreadable) KeepAside(path_, why);
  const std::string backup = BackupPath();
  LoadOutcome previous = TryLoad(backup, entries, why);
  if (previous == LoadOutcome::Loaded) {
    MemoryStore::Replace(std::move(entries));
    MarkDirty();  // the next save puts prefs.json back
    if (main == LoadOutcome::Unreadable) AddNotice("started from the previous copy " + FileName(backup));
    return;
  }
  if (previous == LoadOutcome::Unreadable) KeepAside(backup, why);
  if (main == LoadOutcome::Unreadable || previous == LoadOutcome::Unreadable) AddNotice("started with an empty store");
}

void FileStore::KeepAside(const std::string& path, const std::string& why) {
  const std::string aside =
      FreeSideName(path + ".unreadable-" + UtcStamp(), [this](const std::string& name) { return files_.Exists(name); });
  FileStatus moved = files_.Rename(path, aside);
  if (moved.Ok()) {
    files_.FlushDir(dir_);
    AddNotice(FileName(path) + " is unreadable (" + why + "); kept as " + FileName(aside));
    return;
  }
  stuck_.push_back(path);
  AddNotice(FileName(path) + " is unreadable (" + why + ") and could not be moved aside (" + moved.message +
            "); it is left as it is and nothing is saved over it");
}

bool FileStore::RetryKeepAside(std::string& error) {
  std::vector<std::string> stuck;
  stuck.swap(stuck_);
  for (const std::string& path : stuck) {
    if (!files_.Exists(path)) continue;
    KeepAside(path, "kept from an earlier load");
  }
  if (stuck_.empty()) return true;
  error = "not saving: " + FileName(stuck_.front()) + " is unreadable and could not be moved aside";
  return false;
}

engine::SaveResult FileStore::WriteTemp(const std::string& text) {
  const std::string temp = TempPath();
  FileLayer::FileHandle file = -1;
  FileStatus status = files_.Open(temp, file);
  if (!status.Ok()) return engine::SaveResult::Failure(status.message);
  status = files_.Write(file, text);
  if (status.Ok()) status = files_.Flush(file);
  FileStatus closed = files_.Close(file);
  if (status.Ok()) status = closed;
  if (status.Ok()) return engine::SaveResult::Success();
  files_.Remove(temp);
  return engine::SaveResult::Failure(status.message + " (" + FileName(temp) + ")");
}

engine::SaveResult FileStore::Replace() {
  const std::string temp = TempPath();
  const std::string backup = BackupPath();
  const bool hadStore = files_.Exists(path_);
  if (hadStore) {
    FileStatus kept = files_.Rename(path_, backup);
    if (!kept.Ok()) {
      files_.Remove(temp);
      return engine::SaveResult::Failure(kept.message);
    }
  }
  FileStatus placed = files_.Rename(temp, path_);
  if (!placed.Ok()) {
    // Put the old store back; should that fail too, loading falls back to
    // the previous copy, which is the same store.
    if (hadStore) files_.Rename(backup, path_);
    files_.Remove(temp);
    return engine::SaveResult::Failure(placed.message);
  }
  return engine::SaveResult::Success();
}

engine::SaveResult FileStore::Save() {
  if (!IsDirty()) return engine::SaveResult::Success();
  std::string error;
  if (!RetryKeepAside(error)) return engine::SaveResult::Failure(error);
  FileStatus made = files_.MakeDirs(dir_);
  if (!made.Ok()) return engine::SaveResult::Failure(made.message);
  engine::SaveResult result = WriteTemp(FormatStoreFile(Entries()));
  if (result) result = Replace();
  if (!result) return result;
  FileStatus synced = files_.FlushDir(dir_);
  // The new store is in place but may not survive a power loss yet; the
  // store stays dirty so the next save makes it durable.
  if (!synced.Ok()) return engine::SaveResult::Failure(synced.message);
  MarkClean();
  return engine::SaveResult::Success();
}

void FileStore::AddNotice(const std::string& text) {
  if (!notice_.empty()) notice_ += "; ";
  notice_ += text;
}

}  // namespace platform
