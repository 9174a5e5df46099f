// The file store's background saves: what is handed to the writer thread is
// the store as it was at that moment, one write runs at a time, a newer text
// replaces one that waits, a failure is told once and tried again, and Save()
// is still the moment after which everything is on disk.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/faulty_file_layer.hpp"
#include "platform/store/file_store.hpp"
#include "platform/store/store_format.hpp"
#include "temp_dir.hpp"

using platform::FileLayer;
using platform::FileStatus;
using platform::FileStore;

namespace {

std::string StoreText(int32_t currency) { return platform::FormatStoreFile({{"Currency", currency}}); }

// Passes every call to the real files; records each text written and, while
// closed, holds a write until it is opened.
class GatedFiles final : public FileLayer {
 public:
  void Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
  }
  void Open() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closed_ = false;
    }
    changed_.notify_all();
  }
  // Returns once a write waits at the closed gate.
  void WaitForAHeldWrite() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return held_; });
  }
  std::vector<std::string> Written() {
    std::lock_guard<std::mutex> lock(mutex_);
    return written_;
  }

  FileStatus Write(FileHandle file, std::string_view data) override {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      written_.emplace_back(data);
      held_ = closed_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return !closed_; });
      held_ = false;
    }
    return real_.Write(file, data);
  }
  FileStatus Read(const std::string& path, std::string& contents) override { return real_.Read(path, contents); }
  FileStatus Open(const std::string& path, FileHandle& file) override { return real_.Open(path, file); }
  FileStatus Flush(FileHandle file) override { return real_.Flush(file); }
  FileStatus Close(FileHandle file) override { return real_.Close(file); }
  FileStatus Rename(const std::string& from, const std::string& to) override { return real_.Rename(from, to); }
  FileStatus Remove(const std::string& path) override { return real_.Remove(path); }
  FileStatus FlushDir(const std::string& dir) override { return real_.FlushDir(dir); }
  FileStatus MakeDirs(const std::string& dir) override { return real_.MakeDirs(dir); }
  bool Exists(const std::string& path) override { return real_.Exists(path); }

 private:
  FileLayer& real_ = platform::PosixFileLayer::Instance();
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> written_;
  bool closed_ = false;
  bool held_ = false;
};

}  // namespace

TEST(FileStoreBackground, OneWriteAtATimeAndTheNewestTextReplacesAWaitingOne) {
  TempDir dir;
  GatedFiles files;
  FileStore store(dir.Path(), files);
  files.Close();
  store.SetInt("Currency", 1);
  store.SaveInBackground();
  files.WaitForAHeldWrite();  // the first text is being written
  store.SetInt("Currency", 2);
  store.SaveInBackground();  // waits behind it
  store.SetInt("Currency", 3);
  store.SaveInBackground();  // and replaces the waiting one
  EXPECT_EQ(store.GetInt("Currency", -1), 3) << "the game reads its newest values meanwhile";
  EXPECT_FALSE(store.TakeBackgroundResult().has_value()) << "nothing has finished yet";
  files.Open();
  store.WaitForBackgroundSaves();

  EXPECT_EQ(files.Written(), (std::vector<std::string>{StoreText(1), StoreText(3)}));
  EXPECT_EQ(dir.Read("prefs.json"), StoreText(3));
  EXPECT_EQ(dir.Read("prefs.json.bak"), StoreText(1)) << "the previous copy is the text written before";
  std::optional<engine::SaveResult> finished = store.TakeBackgroundResult();
  ASSERT_TRUE(finished.has_value());
  EXPECT_TRUE(finished->Ok());
  EXPECT_TRUE(store.Save().Ok());
  EXPECT_EQ(files.Written().size(), 2u) << "a store the writer wrote whole is clean";
}

TEST(FileStoreBackground, AFailedWriteIsToldOnceAndTriedAgainWithNothingChanged) {
  TempDir dir;
  platform::FaultyFileLayer files(platform::PosixFileLayer::Instance());
  FileStore store(dir.Path(), files);
  store.SetInt("Currency", 1);
  files.FailNth(platform::FaultyFileLayer::Op::Write, 1);
  store.SaveInBackground();
  store.WaitForBackgroundSaves();
  std::optional<engine::SaveResult> failed = store.TakeBackgroundResult();
  ASSERT_TRUE(failed.has_value());
  EXPECT_FALSE(failed->Ok());
  EXPECT_NE(failed->Error().find("injected"), std::string::npos) << failed->Error();
  EXPECT_FALSE(store.TakeBackgroundResult().has_value()) << "told once";
  EXPECT_EQ(FileStore(dir.Path()).GetInt("Currency", -1), -1) << "the old store stays";

  store.SaveInBackground();  // the same entries: the failed text is made and handed over again
  store.WaitForBackgroundSaves();
  std::optional<engine::SaveResult> retried = store.TakeBackgroundResult();
  ASSERT_TRUE(retried.has_value());
  EXPECT_TRUE(retried->Ok()) << retried->Error();
  EXPECT_EQ(FileStore(dir.Path()).GetInt("Currency", -1), 1);

  // Save() waits for a write in flight and writes what it did not hold.
  store.SetInt("Currency", 2);
  store.SaveInBackground();
  store.SetInt("Currency", 3);
  EXPECT_TRUE(store.Save().Ok());
  EXPECT_EQ(dir.Read("prefs.json"), StoreText(3));
}
