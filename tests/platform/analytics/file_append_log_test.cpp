// The desktop analytics log: lines in batches, rotation at the size limit,
// torn lines, and failures that leave the file as it was.
#include "platform/analytics/file_append_log.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <sstream>

#include "platform/analytics/create_analytics_log.hpp"
#include "platform/store/temp_dir.hpp"

namespace {

using platform::FileAppendLog;
using platform::FileStatus;
using Status = engine::AppendResult::Status;

// getline drops the line ends and still returns a last line that has none, so a torn line shows up
// as an entry of its own.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines carry no line end; the log adds it. A one-digit line is nine bytes, so ten in the
// file, and a two-digit one takes eleven.
std::vector<std::string> Batch(int from, int count) {
  std::vector<std::string> lines;
  for (int i = from; i < from + count; ++i) lines.push_back("{\"seq\":" + std::to_string(i) + "}");
  return lines;
}

// Real files, except for the calls a test makes fail.
class FailingLineFiles final : public platform::LineFiles {
 public:
  FileStatus Tail(const std::string& p, uint64_t& size, bool& ends) override { return real.Tail(p, size, ends); }
  // The error is returned before the real file is touched, so a failed append here leaves no
  // partial data. Zero means the call goes through.
  FileStatus Append(const std::string& p, std::string_view data) override {
    if (appendError) return FileStatus::Error(appendError, "append to " + p + ": failed");
    return real.Append(p, data);
  }
  FileStatus Rename(const std::string& from, const std::string& to) override {
    if (renameError) return FileStatus::Error(renameError, "rename " + from + ": failed");
    return real.Rename(from, to);
  }
  FileStatus MakeDirs(const std::string& dir) override { return real.MakeDirs(dir); }
  FileStatus CheckWritable(const std::string& p) override { return real.CheckWritable(p); }
  platform::PosixLineFiles& real = platform::PosixLineFiles::Instance();
  int appendError = 0;
  int renameError = 0;
};

TEST(FileAppendLog, BatchesBecomeLinesInAFolderMadeWhenMissing) {
  TempDir dir;
  FileAppendLog log(dir / "deep/er/analytics.jsonl", 1 << 20);
  EXPECT_TRUE(log.Append(Batch(1, 2)).Ok());
  // An empty batch succeeds and adds nothing, not even a blank line.
  EXPECT_TRUE(log.Append({}).Ok());
  EXPECT_TRUE(log.Append(Batch(3, 1)).Ok());
  EXPECT_EQ(dir.Read("deep/er/analytics.jsonl"), "{\"seq\":1}\n{\"seq\":2}\n{\"seq\":3}\n");
  EXPECT_EQ(log.Where(), dir / "deep/er/analytics.jsonl");
}

TEST(FileAppendLog, TheFileIsMovedAsideBeforeItWouldPassItsLimit) {
  TempDir dir;
  const std::string path = dir / "a.jsonl";
  FileAppendLog log(path, 60);  // five lines of ten bytes fit, six do not
  // Eleven batches of three, the last being 31 to 33, so the limit is passed several times.
  for (int seq = 1; seq <= 31; seq += 3) ASSERT_TRUE(log.Append(Batch(seq, 3)).Ok());
  const std::vector<std::string> older = SplitLines(dir.Read("a.jsonl.1"));
  const std::vector<std::string> newer = SplitLines(dir.Read("a.jsonl"));
  EXPECT_LE(dir.Read("a.jsonl").size(), 60u);
  EXPECT_LE(dir.Read("a.jsonl.1").size(), 60u);
  std::vector<std::string> all = older;
  all.insert(all.end(), newer.begin(), newer.end());
  // The number of surviving lines depends on where the rotations fell, but the last one is 33.
  // With n lines left they must therefore start at 34 - n.
  const std::vector<std::string> expected = Batch(34 - static_cast<int>(all.size()), static_cast<int>(all.size()));
  EXPECT_EQ(all, expected) << "the newest lines, in order, none twice";
  // One older file is kept: a later rotation replaces a.jsonl.1 instead of adding another name.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.jsonl", "a.jsonl.1"}));
}

TEST(FileAppendLog, ATornLastLineIsClosedOffBeforeTheNextBatch) {
  TempDir dir;
  // The second line stops mid-way with no line end. Without a line end put first, the next batch
  // would be glued to it and its first line lost as well.
  dir.Write("a.jsonl", "{\"seq\":1}\n{\"se");
  FileAppendLog log(dir / "a.jsonl", 1 << 20);
  ASSERT_TRUE(log.Append(Batch(2, 1)).Ok());
  EXPECT_EQ(SplitLines(dir.Read("a.jsonl")), (std::vector<std::string>{"{\"seq\":1}", "{\"se", "{\"seq\":2}"}));
}

TEST(FileAppendLog, AFailedWriteLeavesTheFileAsItWas) {
  TempDir dir;
  dir.Write("a.jsonl", "{\"seq\":1}\n");
  // The file may not grow past 64 bytes: the write stops part-way.
  struct rlimit before {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  struct rlimit small = before;
  // Only the soft limit is lowered, since a process may raise that again up to the hard one.
  small.rlim_cur = 64;
  // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that the log
  // can handle.
  void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  FileAppendLog log(dir / "a.jsonl", 1 << 20);
  const engine::AppendResult result = log.Append(Batch(2, 20));
  // The limit holds for the whole process, so it is lifted before the checks, which may write
  // output themselves.
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(result.status, Status::Failed);
  EXPECT_NE(result.error.find("a.jsonl"), std::string::npos) << result.error;
  EXPECT_EQ(dir.Read("a.jsonl"), "{\"seq\":1}\n") << "no part of the batch stays";
  // The same log object must still work after a failure.
  EXPECT_TRUE(log.Append(Batch(2, 1)).Ok());
  EXPECT_EQ(dir.Read("a.jsonl"), "{\"seq\":1}\n{\"seq\":2}\n");
}

TEST(FileAppendLog, AFullDiskIsFullAndAFailedRotationWritesNothing) {
  // On Linux, writes to this device fail with ENOSPC, which gives a full disk without filling one.
  FileAppendLog devFull("/dev/full", 1 << 20);
  const engine::AppendResult full = devFull.Append(Batch(1, 2));
  EXPECT_EQ(full.status, Status::Full);
  EXPECT_NE(full.error.find("No space left on device"), std::string::npos) << full.error;

  TempDir dir;
  FailingLineFiles files;
  // One ten-byte line fits in 15 bytes and a second would make 20, so the next append has to
  // rotate first.
  FileAppendLog log(dir / "a.jsonl", 15, files);
  ASSERT_TRUE(log.Append(Batch(1, 1)).Ok());
  files.renameError = EACCES;
  EXPECT_EQ(log.Append(Batch(2, 1)).status, Status::Failed);
  files.appendError = EDQUOT;
  // The rotation now goes through and the append after it fails, so the first line may have moved
  // to a.jsonl.1.
  files.renameError = 0;
  EXPECT_EQ(log.Append(Batch(2, 1)).status, Status::Full) << "a quota counts as a full disk";
  // Joining both files accepts the line in either place, but not lost, doubled or followed by part
  // of the refused batch.
  EXPECT_EQ(dir.Read("a.jsonl") + dir.Read("a.jsonl.1"), "{\"seq\":1}\n");
}

TEST(CreateAnalyticsLog, AFileNamedOnTheCommandLineMustBeWritableAndNothingIsCreated) {
  TempDir dir;
  platform::AnalyticsLogPlace place;
  // A file named outright needs its folder to exist already, unlike the data folder further down,
  // which may still be missing.
  place.file = dir / "missing/analytics.jsonl";
  std::string error;
  EXPECT_EQ(platform::CreateAnalyticsLog(place, error), nullptr);
  EXPECT_NE(error.find("missing/analytics.jsonl"), std::string::npos) << error;

  place.file = dir / "analytics.jsonl";
  EXPECT_NE(platform::CreateAnalyticsLog(place, error), nullptr);
  // With `file` empty, the place is built from dataDir and fileName instead.
  place.file.clear();
  place.dataDir = dir / "data";
  place.fileName = "reports.jsonl";
  std::unique_ptr<engine::AppendLog> inData = platform::CreateAnalyticsLog(place, error);
  ASSERT_NE(inData, nullptr);
  EXPECT_EQ(inData->Where(), dir / "data/reports.jsonl");
  EXPECT_TRUE(dir.Names().empty()) << "the first batch makes the file";
}

}  // namespace
