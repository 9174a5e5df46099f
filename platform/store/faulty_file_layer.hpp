#pragma once
// A file layer that passes every call to another one, except the calls it is
// told to fail: "the 2nd rename from now fails with EIO". Tests use it to
// show that every failing step of a save leaves the previous store intact.
#include <array>
#include <cerrno>
#include <cstddef>

#include "platform/store/file_layer.hpp"

namespace platform {

class FaultyFileLayer final : public FileLayer {
 public:
  enum class Op : size_t { Read, Open, Write, Flush, Close, Rename, Remove, FlushDir, MakeDirs, Count };

  explicit FaultyFileLayer(FileLayer& inner) : inner_(inner) {}

  // The nth call of op from now on (1 = the next one) fails with code;
  // the calls before and after it go through. Replaces an earlier plan for op.
  void FailNth(Op op, int nth, int code = EIO);
  // The nth call of op from now on and every later one fail.
  void FailFrom(Op op, int nth, int code = EIO);
  // The first to the last call of op from now on fail (counted from 1), the
  // later ones go through again: a disk that fills up and is freed.
  void FailBetween(Op op, int first, int last, int code = EIO);
  // Every call of op from now on fails.
  void FailAlways(Op op, int code = EIO) { FailFrom(op, 1, code); }
  void Heal();
  int Calls(Op op) const { return state_[Index(op)].calls; }
  static const char* Name(Op op);

  FileStatus Read(const std::string& path, std::string& contents) override;
  FileStatus Open(const std::string& path, FileHandle& file) override;
  FileStatus Write(FileHandle file, std::string_view data) override;
  FileStatus Flush(FileHandle file) override;
  FileStatus Close(FileHandle file) override;
  FileStatus Rename(const std::string& from, const std::string& to) override;
  FileStatus Remove(const std::string& path) override;
  FileStatus FlushDir(const std::string& dir) override;
  FileStatus MakeDirs(const std::string& dir) override;
  bool Exists(const std::string& path) override { return inner_.Exists(path); }

 private:
  struct OpState {
    int calls = 0;
    int failAt = 0;  // call count that fails; 0 = none
    bool andAfter = false;
    int failUntil = 0;  // with andAfter: the last call count that fails; 0 = no end
    int code = EIO;
  };
  static constexpr size_t Index(Op op) { return static_cast<size_t>(op); }
  // True when this call of op is to fail (and counts it).
  bool Trip(Op op, FileStatus& status);

  FileLayer& inner_;
  std::array<OpState, static_cast<size_t>(Op::Count)> state_{};
};

}  // namespace platform
