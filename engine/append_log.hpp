#pragma once
// An append-only log of text lines kept outside the process: where a local
// service backend (analytics) leaves what it reports, for a developer or a
// test to read. The backends live in the platform layer (a file of lines on
// the desktop, a bounded queue in the browser's storage).
#include <cstddef>
#include <span>
#include <string>

namespace engine {

struct AppendResult {
  enum class Status : unsigned char {
    Written,  // every line was appended
    Full,     // nothing was appended: no room (a full disk, a storage quota)
    Failed,   // nothing was appended, for another reason
  };
  Status status = Status::Written;
  // Older lines the log removed to make room for these (a storage quota);
  // dropping lines past the log's own bound is not counted.
  size_t droppedForRoom = 0;
  // Why, when the lines were not written or older ones had to go.
  std::string error;

  bool Ok() const { return status == Status::Written; }
};

class AppendLog {
 public:
  virtual ~AppendLog() = default;
  // Appends the lines (without their line ends) in order, all of them or
  // none, so that a reader never sees a batch in part.
  virtual AppendResult Append(std::span<const std::string> lines) = 0;
  // Where the lines go, for messages ("/home/a/.local/share/lanecode/analytics.jsonl").
  virtual std::string Where() const = 0;
};

}  // namespace engine
