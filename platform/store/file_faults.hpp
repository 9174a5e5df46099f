#pragma once
// Failing disks on demand, for tests of the whole program: the environment
// setting LANECODE_FILE_FAULTS names file operations of the store and the
// error each fails with, and the desktop store then runs on a file layer
// that fails them.
//
//   LANECODE_FILE_FAULTS=write:ENOSPC             every write: the disk is full
//   LANECODE_FILE_FAULTS=rename:EROFS,open:EROFS  a read-only folder
//   LANECODE_FILE_FAULTS=flush:EIO@3              the third flush and every later one
//   LANECODE_FILE_FAULTS=write:ENOSPC@1-4         the first four writes: a disk freed later
//
// Operations: read, open, write, flush, close, rename, remove, flush-dir,
// make-dirs. Errors: the errno names ENOSPC, EDQUOT, EROFS, EACCES, EPERM,
// EIO, ENOENT, EBUSY, EMFILE. "@N" makes the Nth call of the operation and
// every later one fail (default: from the first), "@N-M" the Nth to the Mth.
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/faulty_file_layer.hpp"

namespace platform {

inline constexpr const char* kFileFaultsVariable = "LANECODE_FILE_FAULTS";

struct FileFault {
  FaultyFileLayer::Op op = FaultyFileLayer::Op::Write;
  int code = 0;
  int fromCall = 1;
  int toCall = 0;  // the last failing call; 0 = every later one
};

// False with a message naming what is wrong.
bool ParseFileFaults(std::string_view text, std::vector<FileFault>& out, std::string& error);
void ApplyFileFaults(const std::vector<FileFault>& faults, FaultyFileLayer& files);

}  // namespace platform
