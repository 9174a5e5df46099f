#pragma once
// The file operations of an append-only log, behind an interface so that
// tests can fill the disk. Statuses are the file store's (file_layer.hpp):
// success or an errno-style code with a message naming the operation.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/file_layer.hpp"

namespace platform {

class LineFiles {
 public:
  virtual ~LineFiles() = default;
  // The file's size and whether it ends with a line end; an absent or empty
  // file has size 0 and counts as ending with one.
  virtual FileStatus Tail(const std::string& path, uint64_t& size, bool& endsWithLineEnd) = 0;
  // Appends data, creating the file when it is absent. When the write fails
  // part-way, the part that was written is cut off again, so a reader never
  // sees half a line (unless the process dies in the middle).
  virtual FileStatus Append(const std::string& path, std::string_view data) = 0;
  // Atomically replaces `to` with `from`.
  virtual FileStatus Rename(const std::string& from, const std::string& to) = 0;
  // Creates the folder and its missing parents; an existing folder is fine.
  virtual FileStatus MakeDirs(const std::string& dir) = 0;
  // Whether the file could be appended to (the file, or when it is absent
  // its folder, is writable), without creating anything.
  virtual FileStatus CheckWritable(const std::string& path) = 0;
};

// The real thing, on POSIX calls. Appends are not flushed to the disk: the
// reports are not worth a sync each, and a torn last line is mended by the
// next writer.
class PosixLineFiles final : public LineFiles {
 public:
  static PosixLineFiles& Instance();
  FileStatus Tail(const std::string& path, uint64_t& size, bool& endsWithLineEnd) override;
  FileStatus Append(const std::string& path, std::string_view data) override;
  FileStatus Rename(const std::string& from, const std::string& to) override;
  FileStatus MakeDirs(const std::string& dir) override;
  FileStatus CheckWritable(const std::string& path) override;
};

// The folder part of a path ("." for a bare file name).
std::string ParentFolder(const std::string& path);

}  // namespace platform
