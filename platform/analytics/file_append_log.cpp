/*
 * Turns each batch into one block of newline-ended text and hands it to LineFiles in a single
 * append. The file's size and last byte are looked up before the first batch, then tracked in
 * memory; a failed append discards that knowledge. Rotation comes before the write, so a batch is
 * never split between two files.
 */
#include "platform/analytics/file_append_log.hpp"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace platform {
namespace {

engine::AppendResult Failure(const FileStatus& status) {
  engine::AppendResult result;
  result.status = status.code == ENOSPC || status.code == EDQUOT ? engine::AppendResult::Status::Full
                                                                 : engine::AppendResult::Status::Failed;
  result.error = status.message;
  return result;
}

}  // namespace

FileAppendLog::FileAppendLog(std::string path, uint64_t limitBytes, LineFiles& files)
    : path_(std::move(path)), limitBytes_(limitBytes), files_(files) {}

FileStatus FileAppendLog::AppendMakingFolder(std::string_view data) {
  FileStatus status = files_.Append(path_, data);
  // A missing folder is made only when the append reports it, and the append is then retried once.
  if (status.code != ENOENT) return status;
  const FileStatus made = files_.MakeDirs(ParentFolder(path_));
  if (!made.Ok()) return made;
  return files_.Append(path_, data);
}

engine::AppendResult FileAppendLog::Append(std::span<const std::string> lines) {
  if (lines.empty()) return {};
  if (!knowsTail_) {
    const FileStatus tail = files_.Tail(path_, size_, endsWithLineEnd_);
    if (!tail.Ok() && tail.code != ENOENT) return Failure(tail);
    knowsTail_ = true;
  }
  std::string& data = data_;
  data.clear();
  // Starts at 1 for the line end that may be put in front: lines of 10 and 20 bytes give 1 + 11 +
  // 21 = 33.
  size_t bytes = 1;
  for (const std::string& line : lines) bytes += line.size() + 1;
  if (data.capacity() < bytes) data.reserve(std::max<size_t>(2 * bytes, 16 << 10));  // and for a larger batch
  for (const std::string& line : lines) {
    data += line;
    data += '\n';
  }
  // An empty file is never moved aside, so a batch larger than the limit still gets written.
  if (size_ > 0 && size_ + data.size() > limitBytes_) {
    const FileStatus moved = files_.Rename(path_, path_ + kRotatedSuffix);
    if (!moved.Ok()) return Failure(moved);
    size_ = 0;
    endsWithLineEnd_ = true;
  }
  if (!endsWithLineEnd_) data.insert(data.begin(), '\n');
  const FileStatus written = AppendMakingFolder(data);
  if (!written.Ok()) {
    knowsTail_ = false;  // the cut-back may have failed: look again next time
    return Failure(written);
  }
  size_ += data.size();
  endsWithLineEnd_ = true;
  return {};
}

}  // namespace platform
