#include "platform/store/file_store.hpp"

#include <algorithm>
#include <cerrno>
#include <utility>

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
    : files_(files),
      dir_(std::move(dataDir)),
      path_(dir_ + "/" + kFileName),
      tempPath_(path_ + ".tmp"),
      backupPath_(path_ + ".bak") {
  Load();
}

FileStore::~FileStore() { writer_.reset(); }

std::string FileStore::Notice() const {
  std::lock_guard<std::mutex> lock(filesMutex_);
  return notice_;
}

void FileStore::OnEntryChanged(const std::string& key, const engine::StoreValue* value) {
  ++version_;
  MemoryStore::OnEntryChanged(key, value);
}

void FileStore::OnCleared() {
  ++version_;
  MemoryStore::OnCleared();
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
  const std::string& backup = BackupPath();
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
  const std::string& temp = TempPath();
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
  const std::string& temp = TempPath();
  const std::string& backup = BackupPath();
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

engine::SaveResult FileStore::WriteFile(const std::string& text) {
  std::lock_guard<std::mutex> lock(filesMutex_);
  std::string error;
  if (!RetryKeepAside(error)) return engine::SaveResult::Failure(error);
  FileStatus made = files_.MakeDirs(dir_);
  if (!made.Ok()) return engine::SaveResult::Failure(made.message);
  engine::SaveResult result = WriteTemp(text);
  if (result) result = Replace();
  if (!result) return result;
  // Until the folder is flushed the new store may not survive a power
  // loss: a failure here keeps the store dirty, so the next save makes it durable.
  FileStatus synced = files_.FlushDir(dir_);
  if (!synced.Ok()) return engine::SaveResult::Failure(synced.message);
  return engine::SaveResult::Success();
}

void FileStore::CollectFinished() {
  if (!writer_) return;
  std::optional<StoreWriter::Finished> finished = writer_->TakeFinished();
  if (!finished) return;
  if (finished->result.Ok() && finished->version == version_) MarkClean();
  // A failed write of the newest text may be tried again.
  if (!finished->result.Ok() && finished->version == submittedVersion_) submittedVersion_ = 0;
  background_ = std::move(finished->result);
}

engine::SaveResult FileStore::Save() {
  if (writer_) writer_->WaitIdle();
  CollectFinished();
  // The writer's outcome is superseded by this one.
  engine::SaveResult last = std::exchange(background_, std::nullopt).value_or(engine::SaveResult::Success());
  if (!IsDirty()) return last;
  ReserveText();
  FormatStoreFileInto(text_, Entries());
  lastTextSize_ = text_.size();
  engine::SaveResult result = WriteFile(text_);
  submittedVersion_ = version_;
  if (result) MarkClean();
  return result;
}

// A text already handed over for the same entries is not made again while
// it is being written; once that write failed, the next call tries again.
void FileStore::SaveInBackground() {
#if defined(__EMSCRIPTEN__)
  background_ = Save();  // no threads in this build
#else
  CollectFinished();
  if (!IsDirty() || version_ == submittedVersion_) return;
  if (!writer_) writer_ = std::make_unique<StoreWriter>([this](const std::string& text) { return WriteFile(text); });
  ReserveText();
  FormatStoreFileInto(text_, Entries());
  lastTextSize_ = text_.size();
  writer_->Submit(text_, version_);
  submittedVersion_ = version_;
#endif
}

// The buffers that go round between this thread and the writer's each get
// room for twice the last text, so a store that grows a little allocates
// only once it has doubled.
void FileStore::ReserveText() {
  text_.reserve(std::max<size_t>(kTextRoom, 2 * lastTextSize_));
}

void FileStore::WaitForBackgroundSaves() {
  if (writer_) writer_->WaitIdle();
}

std::optional<engine::SaveResult> FileStore::TakeBackgroundResult() {
  CollectFinished();
  return std::exchange(background_, std::nullopt);
}

// Under filesMutex_ once a writer exists (loading runs before).
void FileStore::AddNotice(const std::string& text) {
  if (!notice_.empty()) notice_ += "; ";
  notice_ += text;
}

}  // namespace platform
