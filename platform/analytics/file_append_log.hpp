#pragma once
// The analytics log of the desktop: one file of lines, appended to in
// batches. Before a batch would take the file past its size limit, the file
// is moved aside to "<file>.1" (replacing the one there) and a new one is
// begun, so the log never holds much more than twice the limit. A batch is
// appended whole or not at all; a file left with a torn last line (a crash
// in the middle of a write) gets a line end before the next batch.
#include <cstdint>
#include <string>

#include "engine/append_log.hpp"
#include "platform/analytics/line_files.hpp"

namespace platform {

class FileAppendLog final : public engine::AppendLog {
 public:
  static constexpr const char* kRotatedSuffix = ".1";

  FileAppendLog(std::string path, uint64_t limitBytes, LineFiles& files = PosixLineFiles::Instance());

  engine::AppendResult Append(std::span<const std::string> lines) override;
  std::string Where() const override { return path_; }

 private:
  FileStatus AppendMakingFolder(std::string_view data);

  std::string path_;
  std::string data_;  // the batch's text, kept for the next one
  uint64_t limitBytes_;
  LineFiles& files_;
  uint64_t size_ = 0;
  bool endsWithLineEnd_ = true;
  bool knowsTail_ = false;  // size_ and endsWithLineEnd_ describe the file
};

}  // namespace platform
