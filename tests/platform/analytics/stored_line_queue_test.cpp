// The browser's analytics queue over a slot with a quota.
#include "platform/analytics/stored_line_queue.hpp"

#include <gtest/gtest.h>

namespace {

using platform::StoredLineQueue;
using platform::TextSlot;
using Status = engine::AppendResult::Status;

// A slot in memory with a quota and an off switch. `stored` is empty for a slot that was never
// written, which is reported as Absent and differs from holding an empty text.
class FakeSlot final : public TextSlot {
 public:
  Status Read(std::string& out) override {
    if (unavailable) return Status::Unavailable;
    if (!stored) return Status::Absent;
    out = *stored;
    return Status::Ok;
  }
  Status Write(const std::string& in) override {
    ++writes;
    if (unavailable) return Status::Unavailable;
    // The quota is checked before storing, so a refused write leaves the old text in place, which
    // the tests for loss rely on.
    if (in.size() > quotaBytes) return Status::Quota;
    stored = in;
    return Status::Ok;
  }
  // Holds the slot to its contract (current is what it holds) and keeps the
  // tail: what a slot that keeps its text would have to move.
  Status WriteKept(const std::string& current, size_t keepFrom, std::string_view tail) override {
    ++keptWrites;
    EXPECT_EQ(current, stored.value_or(""));
    lastTail = std::string(tail);
    // The base class's own version does the rest, so this override only observes.
    return TextSlot::WriteKept(current, keepFrom, tail);
  }
  std::string Name() const override { return "slot"; }
  std::optional<std::string> stored;
  std::string lastTail;
  int keptWrites = 0;
  size_t quotaBytes = 1 << 20;
  bool unavailable = false;
  int writes = 0;
};

// Up to line9 a line takes six bytes with its line end, and from line10 on seven; the byte bounds
// and quotas below count on this.
std::vector<std::string> Lines(int from, int count) {
  std::vector<std::string> lines;
  for (int i = from; i < from + count; ++i) lines.push_back("line" + std::to_string(i));
  return lines;
}

std::string Text(int from, int count) {
  std::string text;
  for (const std::string& l : Lines(from, count)) text += l + "\n";
  return text;
}

TEST(StoredLineQueue, KeepsTheNewestLinesWithinItsBounds) {
  FakeSlot slot;
  StoredLineQueue byLines(slot, {4, 1 << 20});
  EXPECT_TRUE(byLines.Append(Lines(1, 3)).Ok());
  EXPECT_TRUE(byLines.Append(Lines(4, 3)).Ok());
  EXPECT_EQ(slot.stored, Text(3, 4));
  EXPECT_EQ(slot.keptWrites, 2) << "a text of the queue's own keeps what it can";
  EXPECT_EQ(slot.lastTail, Text(4, 3)) << "only the batch is new";
  // Five new lines exceed the bound on their own: all the stored ones go, and line7 with them.
  EXPECT_TRUE(byLines.Append(Lines(7, 5)).Ok());
  EXPECT_EQ(slot.stored, Text(8, 4)) << "a batch over the bound keeps its newest lines alone";
  EXPECT_EQ(slot.lastTail, Text(8, 4));

  slot.stored = "line1\n\nline2";            // an empty line, no final line end
  StoredLineQueue byBytes(slot, {100, 18});  // three lines of six bytes
  const int keptBefore = slot.keptWrites;
  const engine::AppendResult result = byBytes.Append(Lines(3, 2));
  EXPECT_TRUE(result.Ok());
  EXPECT_EQ(slot.keptWrites, keptBefore) << "a text not in the queue's form is written whole";
  EXPECT_EQ(result.droppedForRoom, 0u) << "the queue's own bound is not a storage problem";
  EXPECT_EQ(slot.stored, Text(2, 3));
}

TEST(StoredLineQueue, AQuotaDropsTheOldestStoredLinesUntilTheBatchFits) {
  FakeSlot slot;
  slot.stored = Text(1, 8);
  // Room for 30 bytes. The batch takes 13: eight old lines make 61 in all, four make 37, and two
  // make 25, which fits. Six are dropped.
  slot.quotaBytes = Text(1, 5).size();
  StoredLineQueue queue(slot, {100, 1 << 20});
  const engine::AppendResult result = queue.Append(Lines(9, 2));
  ASSERT_TRUE(result.Ok());
  EXPECT_EQ(slot.stored, Text(7, 4)) << "half of the old lines, then half again";
  EXPECT_EQ(result.droppedForRoom, 6u);
  // The append succeeded, yet `error` still tells why lines were lost, so callers can't take a
  // text there as failure.
  EXPECT_NE(result.error.find("quota"), std::string::npos);
}

TEST(StoredLineQueue, ABatchThatCannotFitOrAStorageThatIsOffIsRefusedWithoutLoss) {
  FakeSlot slot;
  slot.stored = Text(1, 2);
  // Less than a single line, so dropping old lines can't help, and they must survive the attempt.
  slot.quotaBytes = 5;
  StoredLineQueue queue(slot, {100, 1 << 20});
  EXPECT_EQ(queue.Append(Lines(3, 1)).status, Status::Full);
  EXPECT_EQ(slot.stored, Text(1, 2));

  slot.unavailable = true;
  // Storage that is off counts as Failed, not Full, as no amount of room would help.
  EXPECT_EQ(queue.Append(Lines(3, 1)).status, Status::Failed);
  slot.unavailable = false;
  // An absent text is an empty queue. The same queue object is used throughout, so earlier
  // refusals must not stick.
  slot.stored.reset();
  slot.quotaBytes = 1 << 20;
  EXPECT_TRUE(queue.Append(Lines(1, 1)).Ok());
  EXPECT_EQ(slot.stored, Text(1, 1));
}

}  // namespace
