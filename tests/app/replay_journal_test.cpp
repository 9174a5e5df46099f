#include "app/replay_journal.hpp"

#include <gtest/gtest.h>

#include <vector>

using app::Replay;
using app::ReplayInput;
using app::ReplayJournal;

// The journal keeps inputs in a compact form in blocks; what it gives back
// must be what it was given, in order, however many blocks it took and
// whichever inputs had to be kept whole.
TEST(ReplayJournal, GivesBackEveryInputExactlyAcrossBlocks) {
  std::vector<ReplayInput> given;
  for (int i = 0; i < 20000; ++i) {  // more than two blocks
    ReplayInput in;
    in.frame = 1 + i / 3;
    switch (i % 7) {
      case 0:
      case 1:
      case 2:
        in.kind = ReplayInput::Kind::Pointer;
        in.phase = i % 4;
        in.pointerId = i % 5 - 1;
        in.x = static_cast<float>(i) * 0.37f;
        in.y = -static_cast<float>(i) * 1e-3f;
        in.flag = i % 2 == 0;
        break;
      case 3:
        in.kind = ReplayInput::Kind::Key;
        in.key = 300 + i;
        in.flag = true;
        in.repeat = i % 3 == 0;
        in.shift = i % 5 == 0;
        break;
      case 4:  // kept whole: a screen
        in.kind = ReplayInput::Kind::Resize;
        in.screen = {540 + i % 9, 960, 2.5f, 1, 2, 3, 4};
        break;
      case 5:  // kept whole: a text, and none
        in.kind = ReplayInput::Kind::Pasted;
        if (i % 2) in.text = "LANE-" + std::to_string(i);
        break;
      case 6:  // a phase past a byte cannot be squeezed
        in.kind = ReplayInput::Kind::Pointer;
        in.phase = i % 14 == 6 ? 1000 + i : 2;
        break;
    }
    given.push_back(in);
  }
  Replay start;
  start.language = "German";
  ReplayJournal journal(start);
  for (const ReplayInput& in : given) journal.Input(in);
  EXPECT_EQ(journal.InputCount(), given.size());
  EXPECT_EQ(journal.LastInputFrame(), given.back().frame);
  const Replay recorded = journal.Recorded();
  EXPECT_EQ(recorded.language, "German");
  ASSERT_EQ(recorded.inputs.size(), given.size());
  for (size_t i = 0; i < given.size(); ++i) ASSERT_EQ(recorded.inputs[i], given[i]) << "input " << i;
  // Taking the run does not consume it.
  EXPECT_EQ(journal.Recorded(), recorded);
}

TEST(ReplayJournal, AStartWithInputsKeepsThemFirst) {
  Replay start;
  ReplayInput early;
  early.frame = 1;
  early.kind = ReplayInput::Kind::Visibility;
  early.flag = true;
  start.inputs = {early};
  ReplayJournal journal(start);
  EXPECT_TRUE(journal.Start().inputs.empty());
  ReplayInput later;
  later.frame = 4;
  journal.Input(later);
  EXPECT_EQ(journal.Recorded().inputs, (std::vector<ReplayInput>{early, later}));
  EXPECT_EQ(ReplayJournal(Replay{}).LastInputFrame(), 0);
}
