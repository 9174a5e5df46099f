/*
 * Checks the text form of injected file faults, from parsing to effect. A setting is a
 * comma-separated list of OPERATION:ERROR items, each with an optional @call or @first-last part.
 * Parsing fills a list of faults, which is then applied to a layer that wraps the real files and
 * fails the chosen calls made by a store.
 */
#include "platform/store/file_faults.hpp"

#include <gtest/gtest.h>

#include "platform/store/file_store.hpp"
#include "temp_dir.hpp"

using platform::FaultyFileLayer;
using platform::FileFault;
using Op = FaultyFileLayer::Op;

TEST(FileFaults, ReadsOperationsErrorsAndCalls) {
  std::vector<FileFault> faults;
  std::string error;
  ASSERT_TRUE(platform::ParseFileFaults("write:ENOSPC,rename:EROFS@2,flush-dir:EIO@3-5", faults, error)) << error;
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_EQ(faults[0].op, Op::Write);
  EXPECT_EQ(faults[0].code, ENOSPC);
  // Without an @ part the range is 1 to 0. Calls are counted from 1, and @0 is refused below, so a
  // toCall of 0 cannot be mistaken for a call number.
  EXPECT_EQ(faults[0].fromCall, 1);
  EXPECT_EQ(faults[0].toCall, 0);
  EXPECT_EQ(faults[1].op, Op::Rename);
  EXPECT_EQ(faults[1].fromCall, 2);
  EXPECT_EQ(faults[2].op, Op::FlushDir);
  EXPECT_EQ(faults[2].fromCall, 3);
  EXPECT_EQ(faults[2].toCall, 5);
}

TEST(FileFaults, RefusesAMalformedSettingSayingWhy) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "names no fault"},
      {"write", "is not OPERATION:ERROR"},
      {"scribble:EIO", "unknown operation 'scribble'"},
      {"write:ENOPE", "unknown error 'ENOPE'"},
      {"write:EIO@0", "after @"},
      {"write:EIO@x", "after @"},
      {"write:EIO@3-2", "after @"},
      {"write:EIO,", "is not OPERATION:ERROR"},
  };
  for (const Case& c : cases) {
    std::vector<FileFault> faults;
    std::string error;
    EXPECT_FALSE(platform::ParseFileFaults(c.text, faults, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
  }
}

// A disk that is full for the first two writes and freed after: the store
// fails twice, keeps the values in memory, and the third save lands.
TEST(FileFaults, AppliedToALayerTheyFailTheNamedCallsOnly) {
  TempDir dir;
  FaultyFileLayer files(platform::PosixFileLayer::Instance());
  std::vector<FileFault> faults;
  std::string error;
  ASSERT_TRUE(platform::ParseFileFaults("write:ENOSPC@1-2", faults, error));
  platform::ApplyFileFaults(faults, files);
  platform::FileStore store(dir.Path(), files);
  store.SetInt("Currency", 1);
  EXPECT_NE(store.Save().Error().find("No space left on device"), std::string::npos);
  EXPECT_FALSE(store.Save().Ok());
  // The two failed saves used up write calls 1 and 2, so this one makes call 3, outside the range.
  EXPECT_TRUE(store.Save().Ok());
  // A second store on the plain file layer shows that the value is on disk and not just in the
  // first store's memory.
  EXPECT_EQ(platform::FileStore(dir.Path()).GetInt("Currency", 0), 1);
}
