/*
 * Chooses at compile time where analytics batches go: a line queue over one localStorage item
 * under Emscripten, a file log elsewhere. On the desktop a named file is checked up front, and its
 * failure is the one case that returns null. Without a named file the path comes from the data
 * folder, unchecked, so trouble there shows in the result of an append.
 */
#include "platform/analytics/create_analytics_log.hpp"

#ifdef __EMSCRIPTEN__
#include "platform/analytics/local_storage_slot.hpp"
#include "platform/analytics/stored_line_queue.hpp"
#else
#include "platform/analytics/file_append_log.hpp"
#include "platform/store/data_dir.hpp"
#endif

namespace platform {
namespace {

#ifdef __EMSCRIPTEN__
// The queue owns its slot.
class BrowserAnalyticsLog final : public engine::AppendLog {
 public:
  explicit BrowserAnalyticsLog(StoredLineQueue::Limits limits)
      : slot_(AnalyticsLogPlace::kBrowserKey), queue_(slot_, limits) {}
  engine::AppendResult Append(std::span<const std::string> lines) override { return queue_.Append(lines); }
  std::string Where() const override { return queue_.Where(); }

 private:
  // Must stay declared before queue_, which keeps a reference to it: members are destroyed in
  // reverse order, so the slot outlives the queue.
  LocalStorageSlot slot_;
  StoredLineQueue queue_;
};
#endif

}  // namespace

std::unique_ptr<engine::AppendLog> CreateAnalyticsLog(const AnalyticsLogPlace& place, std::string& error) {
#ifdef __EMSCRIPTEN__
  (void)error;
  return std::make_unique<BrowserAnalyticsLog>(
      StoredLineQueue::Limits{place.browserQueueLines, place.browserQueueBytes});
#else
  if (!place.file.empty()) {
    const FileStatus writable = PosixLineFiles::Instance().CheckWritable(place.file);
    if (!writable.Ok()) {
      error = "cannot write the analytics log: " + writable.message;
      return nullptr;
    }
    return std::make_unique<FileAppendLog>(place.file, place.fileLimitBytes);
  }
  const std::string folder = ResolveDataDir(place.dataDir, CurrentDataDirEnvironment());
  return std::make_unique<FileAppendLog>(folder + "/" + place.fileName, place.fileLimitBytes);
#endif
}

}  // namespace platform
