/*
 * Implements the log's file operations on POSIX calls, turning errno into a FileStatus. Tail and
 * Append open and close the file within the call, so no descriptor is held between batches. Rename
 * and MakeDirs pass straight to the file store's layer.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/analytics/line_files.hpp"

namespace platform {
namespace {

FileStatus Errno(const std::string& what, int code) {
  // An error must carry a nonzero code, so 0 becomes EIO.
  if (code == 0) code = EIO;
  return FileStatus::Error(code, what + ": " + std::strerror(code));
}

}  // namespace

std::string ParentFolder(const std::string& path) {
  // "logs/a.jsonl" gives "logs", "/a.jsonl" gives "/".
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

PosixLineFiles& PosixLineFiles::Instance() {
  static PosixLineFiles files;
  return files;
}

FileStatus PosixLineFiles::Tail(const std::string& path, uint64_t& size, bool& endsWithLineEnd) {
  // Set before anything can fail, so an absent file reports ENOENT along with the values of an
  // empty one, which FileAppendLog accepts as a fresh start.
  size = 0;
  endsWithLineEnd = true;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Errno("open " + path, errno);
  struct stat st {};
  FileStatus status = FileStatus::Success();
  if (::fstat(fd, &st) != 0) {
    status = Errno("stat " + path, errno);
  } else if (S_ISREG(st.st_mode) && st.st_size > 0) {
    size = static_cast<uint64_t>(st.st_size);
    char last = '\n';
    if (::pread(fd, &last, 1, st.st_size - 1) == 1) endsWithLineEnd = last == '\n';
  }
  ::close(fd);
  return status;
}

FileStatus PosixLineFiles::Append(const std::string& path, std::string_view data) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Errno("open " + path, errno);
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // The length to cut back to if a later write fails; only a regular file can be cut back.
  const off_t before = regular ? st.st_size : 0;
  FileStatus status = FileStatus::Success();
  while (!data.empty()) {
    // A write may take only part of the data, so the loop goes on with the rest; one interrupted
    // by a signal is simply repeated.
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      status = Errno("append to " + path, errno);
      break;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  // Best effort: a file that cannot be cut back keeps its torn line, which
  // the next writer closes off (Tail).
  if (!status.Ok() && regular) {
    const bool cutBack = ::ftruncate(fd, before) == 0;
    (void)cutBack;
  }
  // A close error is reported only when no earlier error would be hidden by it.
  if (::close(fd) != 0 && status.Ok()) status = Errno("close " + path, errno);
  return status;
}

FileStatus PosixLineFiles::Rename(const std::string& from, const std::string& to) {
  return PosixFileLayer::Instance().Rename(from, to);
}

FileStatus PosixLineFiles::MakeDirs(const std::string& dir) { return PosixFileLayer::Instance().MakeDirs(dir); }

FileStatus PosixLineFiles::CheckWritable(const std::string& path) {
  // An existing file is judged by its own permission, an absent one by its folder's, since
  // creating a file needs write access there.
  if (::access(path.c_str(), F_OK) == 0) {
    if (::access(path.c_str(), W_OK) != 0) return Errno("write " + path, errno);
    return FileStatus::Success();
  }
  const std::string folder = ParentFolder(path);
  if (::access(folder.c_str(), W_OK) != 0) return Errno("create " + path, errno);
  return FileStatus::Success();
}

}  // namespace platform
