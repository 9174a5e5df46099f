#pragma once
// The few file operations the file store needs, behind an interface so that
// tests can make any one of them fail. Every operation reports success or an
// errno-style code with a message that names the operation and the path.
#include <string>
#include <string_view>

namespace platform {

struct FileStatus {
  int code = 0;         // 0 on success, else an errno value
  std::string message;  // "rename a -> b: No space left on device"
  bool Ok() const { return code == 0; }
  static FileStatus Success() { return {}; }
  static FileStatus Error(int code, std::string message) { return {code, std::move(message)}; }
};

class FileLayer {
 public:
  using FileHandle = int;
  virtual ~FileLayer() = default;
  // Reads a whole file; code ENOENT when there is none.
  virtual FileStatus Read(const std::string& path, std::string& contents) = 0;
  // Creates or truncates a file for writing.
  virtual FileStatus Open(const std::string& path, FileHandle& file) = 0;
  // Writes all of data (short writes are continued, not reported).
  virtual FileStatus Write(FileHandle file, std::string_view data) = 0;
  // Makes the written data durable (fsync).
  virtual FileStatus Flush(FileHandle file) = 0;
  virtual FileStatus Close(FileHandle file) = 0;
  // Atomically replaces `to` with `from`.
  virtual FileStatus Rename(const std::string& from, const std::string& to) = 0;
  virtual FileStatus Remove(const std::string& path) = 0;
  // Makes the folder's entries (creations, renames) durable.
  virtual FileStatus FlushDir(const std::string& dir) = 0;
  // Creates the folder and its missing parents; an existing folder is fine.
  virtual FileStatus MakeDirs(const std::string& dir) = 0;
  virtual bool Exists(const std::string& path) = 0;
};

// The real thing, on POSIX calls.
class PosixFileLayer final : public FileLayer {
 public:
  static PosixFileLayer& Instance();
  FileStatus Read(const std::string& path, std::string& contents) override;
  FileStatus Open(const std::string& path, FileHandle& file) override;
  FileStatus Write(FileHandle file, std::string_view data) override;
  FileStatus Flush(FileHandle file) override;
  FileStatus Close(FileHandle file) override;
  FileStatus Rename(const std::string& from, const std::string& to) override;
  FileStatus Remove(const std::string& path) override;
  FileStatus FlushDir(const std::string& dir) override;
  FileStatus MakeDirs(const std::string& dir) override;
  bool Exists(const std::string& path) override;
};

}  // namespace platform
