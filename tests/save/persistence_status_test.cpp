#include "save/persistence_status.hpp"

#include <gtest/gtest.h>

#include <thread>

using save::PersistenceStatus;
using Kind = PersistenceStatus::NewsKind;

namespace {
const engine::SaveResult kFull = engine::SaveResult::Failure("disk full");
const engine::SaveResult kOk = engine::SaveResult::Success();
}  // namespace

// The player hears of a failure once however many writes fail, once more
// when saving works again, and nothing of a failure mended unseen.
TEST(PersistenceStatus, TellsEachChangeOnce) {
  PersistenceStatus::Reset();
  EXPECT_EQ(PersistenceStatus::TakeNews().kind, Kind::None);
  PersistenceStatus::Record(kOk);
  EXPECT_EQ(PersistenceStatus::TakeNews().kind, Kind::None);
  for (int i = 0; i < 3; ++i) PersistenceStatus::Record(kFull);
  const PersistenceStatus::News failed = PersistenceStatus::TakeNews();
  EXPECT_EQ(failed.kind, Kind::Failed);
  EXPECT_EQ(failed.error, "disk full");
  PersistenceStatus::Record(kFull);
  EXPECT_EQ(PersistenceStatus::TakeNews().kind, Kind::None) << "told once";
  EXPECT_TRUE(PersistenceStatus::LastWriteFailed());
  PersistenceStatus::Record(kOk);
  EXPECT_FALSE(PersistenceStatus::LastWriteFailed());
  EXPECT_EQ(PersistenceStatus::TakeNews().kind, Kind::Recovered);
  PersistenceStatus::Record(kFull);
  PersistenceStatus::Record(kOk);
  EXPECT_EQ(PersistenceStatus::TakeNews().kind, Kind::None) << "mended before anyone looked";
}

// The writes may move off the main thread: recording from another thread
// is seen by the main thread's next look.
TEST(PersistenceStatus, AWriteOnAnotherThreadIsSeenByTheMainThread) {
  PersistenceStatus::Reset();
  std::thread writer([] { PersistenceStatus::Record(kFull); });
  writer.join();
  EXPECT_EQ(PersistenceStatus::TakeNews().kind, Kind::Failed);
  EXPECT_EQ(PersistenceStatus::LastError(), "disk full");
  PersistenceStatus::Reset();
}
