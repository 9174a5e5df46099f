/*
 * Counts the calls of each operation and decides by that count whether a call reaches the wrapped
 * layer or gets an injected error. The Fail methods turn call numbers relative to now into
 * absolute counts, and Trip, which each counted operation runs first, advances the count and
 * compares. Exists is neither counted nor failed.
 */
#include "platform/store/faulty_file_layer.hpp"

#include <cassert>
#include <cstring>

namespace platform {

void FaultyFileLayer::FailNth(Op op, int nth, int code) {
  assert(nth >= 1 && "FailNth counts calls from 1");
  OpState& s = state_[Index(op)];
  // After 5 calls, nth = 2 gives 7: the sixth call passes and the seventh fails.
  s.failAt = s.calls + nth;
  s.andAfter = false;
  // An end left by an earlier FailBetween would cut short a FailFrom, which builds on this method.
  s.failUntil = 0;
  s.code = code;
}

void FaultyFileLayer::FailFrom(Op op, int nth, int code) {
  FailNth(op, nth, code);
  state_[Index(op)].andAfter = true;
}

void FaultyFileLayer::FailBetween(Op op, int first, int last, int code) {
  assert(last >= first && "FailBetween needs first <= last");
  OpState& s = state_[Index(op)];
  FailFrom(op, first, code);
  // Set after FailFrom, which resets it to 0 through FailNth. With 5 calls made, first 1 and last
  // 4 fail calls 6 to 9.
  s.failUntil = s.calls + last;
}

void FaultyFileLayer::Heal() {
  // The call counts stay, as later plans are measured from them; failUntil and code may stay too,
  // because failAt 0 switches the plan off.
  for (OpState& s : state_) {
    s.failAt = 0;
    s.andAfter = false;
  }
}

const char* FaultyFileLayer::Name(Op op) {
  // Must follow the order of Op, whose value is the index. FindOp matches settings against these
  // same names.
  static constexpr const char* kNames[] = {"read",   "open",   "write",     "flush",    "close",
                                           "rename", "remove", "flush-dir", "make-dirs"};
  return kNames[Index(op)];
}

bool FaultyFileLayer::Trip(Op op, FileStatus& status) {
  OpState& s = state_[Index(op)];
  // Counted before comparing, so the first call is number 1 and 0 is free to mean no plan.
  ++s.calls;
  const bool fails =
      s.failAt != 0 &&
      (s.calls == s.failAt || (s.andAfter && s.calls > s.failAt && (s.failUntil == 0 || s.calls <= s.failUntil)));
  if (!fails) return false;
  status = FileStatus::Error(s.code, std::string("injected ") + Name(op) + " failure: " + std::strerror(s.code));
  return true;
}

FileStatus FaultyFileLayer::Read(const std::string& path, std::string& contents) {
  FileStatus status;
  return Trip(Op::Read, status) ? status : inner_.Read(path, contents);
}

FileStatus FaultyFileLayer::Open(const std::string& path, FileHandle& file) {
  FileStatus status;
  return Trip(Op::Open, status) ? status : inner_.Open(path, file);
}

FileStatus FaultyFileLayer::Write(FileHandle file, std::string_view data) {
  FileStatus status;
  if (!Trip(Op::Write, status)) return inner_.Write(file, data);
  // A failing write still leaves part of the data behind, as a full disk does.
  inner_.Write(file, data.substr(0, data.size() / 2));
  // The injected error is reported whatever the partial write returned.
  return status;
}

FileStatus FaultyFileLayer::Flush(FileHandle file) {
  FileStatus status;
  return Trip(Op::Flush, status) ? status : inner_.Flush(file);
}

FileStatus FaultyFileLayer::Close(FileHandle file) {
  FileStatus status;
  if (!Trip(Op::Close, status)) return inner_.Close(file);
  inner_.Close(file);  // the descriptor is released even when close reports an error
  return status;
}

FileStatus FaultyFileLayer::Rename(const std::string& from, const std::string& to) {
  FileStatus status;
  return Trip(Op::Rename, status) ? status : inner_.Rename(from, to);
}

FileStatus FaultyFileLayer::Remove(const std::string& path) {
  FileStatus status;
  return Trip(Op::Remove, status) ? status : inner_.Remove(path);
}

FileStatus FaultyFileLayer::FlushDir(const std::string& dir) {
  FileStatus status;
  return Trip(Op::FlushDir, status) ? status : inner_.FlushDir(dir);
}

FileStatus FaultyFileLayer::MakeDirs(const std::string& dir) {
  FileStatus status;
  return Trip(Op::MakeDirs, status) ? status : inner_.MakeDirs(dir);
}

}  // namespace platform
