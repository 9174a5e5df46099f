/*
 * Carries out file operations with POSIX calls and turns a failure into a FileStatus holding the
 * errno value and a message that names the step. Open(), Write(), Flush() and Close() share a
 * descriptor that the caller holds and must close, while Read() and FlushDir() open and close
 * their own. Reads, writes and fsync are repeated when a signal interrupts them.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/store/file_layer.hpp"

namespace platform {
namespace {

FileStatus Errno(const std::string& what) {
  // Copied first, because later library calls may change errno. A zero becomes EIO, so a failure
  // never carries the code 0.
  const int code = errno;
  return FileStatus::Error(code ? code : EIO, what + ": " + std::strerror(code ? code : EIO));
}

}  // namespace

PosixFileLayer& PosixFileLayer::Instance() {
  static PosixFileLayer layer;
  return layer;
}

FileStatus PosixFileLayer::Read(const std::string& path, std::string& contents) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Errno("open " + path);
  // Collected apart from contents, which is replaced only after the end of the file is reached; a
  // failed read leaves it as it was.
  std::string data;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      FileStatus status = Errno("read " + path);
      ::close(fd);
      return status;
    }
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  contents = std::move(data);
  return FileStatus::Success();
}

FileStatus PosixFileLayer::Open(const std::string& path, FileHandle& file) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Errno("create " + path);
  file = fd;
  return FileStatus::Success();
}

FileStatus PosixFileLayer::Write(FileHandle file, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(file, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return Errno("write");
    }
    // write may take only part of the data: if 4 of 10 bytes went out, the next round sends the
    // other 6.
    data.remove_prefix(static_cast<size_t>(n));
  }
  return FileStatus::Success();
}

FileStatus PosixFileLayer::Flush(FileHandle file) {
  while (::fsync(file) != 0) {
    if (errno != EINTR) return Errno("fsync");
  }
  return FileStatus::Success();
}

FileStatus PosixFileLayer::Close(FileHandle file) {
  // A failed close may report a deferred write error; the descriptor is gone
  // either way, so it is not retried.
  if (::close(file) != 0 && errno != EINTR) return Errno("close");
  return FileStatus::Success();
}

FileStatus PosixFileLayer::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return Errno("rename " + from + " -> " + to);
  return FileStatus::Success();
}

FileStatus PosixFileLayer::Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return Errno("remove " + path);
  return FileStatus::Success();
}

// A rename or a new file lasts through a power loss only once the folder that lists it is synced
// too.
FileStatus PosixFileLayer::FlushDir(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Errno("open folder " + dir);
  FileStatus status = Flush(fd);
  ::close(fd);
  if (!status.Ok()) status.message = "fsync folder " + dir + ": " + std::strerror(status.code);
  return status;
}

FileStatus PosixFileLayer::MakeDirs(const std::string& dir) {
  if (dir.empty()) return FileStatus::Error(EINVAL, "create folder: empty path");
  // The common case, at every store write: the folder is there already.
  struct stat existing;
  if (::stat(dir.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) return FileStatus::Success();
  // Creates each level in turn: "a/b" gives "a", then "a/b". Starting at 1 skips the empty part
  // before a leading slash.
  for (size_t i = 1; i <= dir.size(); ++i) {
    if (i < dir.size() && dir[i] != '/') continue;
    const std::string part = dir.substr(0, i);
    if (::mkdir(part.c_str(), 0755) == 0 || errno == EEXIST) continue;
    return Errno("create folder " + part);
  }
  struct stat st;
  // EEXIST above also covers a plain file of that name, so the end result is checked to be a
  // folder.
  if (::stat(dir.c_str(), &st) != 0) return Errno("create folder " + dir);
  if (!S_ISDIR(st.st_mode)) return FileStatus::Error(ENOTDIR, "create folder " + dir + ": " + std::strerror(ENOTDIR));
  return FileStatus::Success();
}

bool PosixFileLayer::Exists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a link whose target is gone still counts as existing.
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace platform
