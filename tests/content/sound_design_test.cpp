/*
 * Checks the shipped sound design from a scratch copy of the audio assets: that it resolves, that
 * its clips can be rendered at once or in slices, and that the mix leaves headroom. The order is
 * load, Resolve, then bake: Resolve reports problems but renders nothing, and clips stay null
 * until baking has made them. A clip that cannot be read costs only its own slot.
 */
#include "content/sound_design.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/resources.hpp"

namespace {
namespace fs = std::filesystem;

const char* const kPlayers[] = {"CarCrashedAudio",          "CarPassedAudio",
                                "CarSteerStartedAudio",     "CarSteerCompletedAudio",
                                "CollectibleUnlockedAudio", "CollectionElementFeaturedAudio",
                                "CurrencyChangedAudio",     "LevelCompletedAudio",
                                "LevelSummaryStartedAudio", "RewardPanelRequestedAudio"};

// The largest distance from zero on either side, so a deep negative swing counts as much as a
// positive one. A clip without samples gives 0.
float Peak(const engine::AudioClip& c) {
  float peak = 0;
  for (size_t i = 0; i < c.SampleCount(); ++i) peak = std::max(peak, std::fabs(c.SampleAt(i)));
  return peak;
}

class SoundDesignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("sound_design_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Only the audio folder is copied, under the same name, because the design is loaded by the
    // path "audio" relative to the root.
    fs::copy(fs::path(LANECODE_ASSETS) / "audio", dir / "audio", fs::copy_options::recursive);
    engine::Resources::SetRoot(dir.string());
  }
  void TearDown() override {
    engine::Resources::Unload();
    fs::remove_all(dir);
  }
  content::SoundDesign& Design() {
    // The returned reference outlives this local list, so it relies on Resources keeping the
    // loaded design until TearDown unloads it.
    auto designs = engine::Resources::LoadAll<content::SoundDesign>("audio");
    EXPECT_EQ(designs.size(), 1u);
    return *designs.front();
  }
  fs::path dir;
};
}  // namespace

// Every player has its clips, the steer players three in SteerType order;
// the one-shots rise from silence and end in it; and the loudest moment the
// game can make (music, ambience and the two loudest effects at their peaks
// at once) stays below full scale.
TEST_F(SoundDesignTest, TheShippedSoundsAreCompleteQuietAtTheirEndsAndLeaveHeadroom) {
  content::SoundDesign& design = Design();
  EXPECT_EQ(design.Resolve(), "");
  EXPECT_FALSE(design.Baked()) << "resolving renders nothing";
  EXPECT_TRUE(design.BakeAll());
  std::vector<float> loudness;
  for (const char* name : kPlayers) {
    const content::SoundPlayerDesign* player = design.Player(name);
    ASSERT_NE(player, nullptr) << name;
    const std::vector<engine::AudioClipPtr> clips = player->Clips();
    ASSERT_FALSE(clips.empty()) << name;
    if (std::string(name).find("Steer") != std::string::npos) {
      EXPECT_EQ(clips.size(), 3u) << name;
    }
    float loudest = 0;
    for (const engine::AudioClipPtr& clip : clips) {
      ASSERT_NE(clip, nullptr) << name;
      EXPECT_LT(std::fabs(clip->SampleAt(0)), 0.01f) << clip->Name();
      EXPECT_LT(std::fabs(clip->SampleAt(clip->SampleCount() - 1)), 0.01f) << clip->Name();
      loudest = std::max(loudest, Peak(*clip));
    }
    // One entry per player, its loudest clip scaled by its volume. The two largest entries below
    // therefore belong to two different players.
    loudness.push_back(loudest * player->volume);
  }
  ASSERT_NE(design.Music().Clip(), nullptr);
  ASSERT_NE(design.Ambience().Clip(), nullptr);
  EXPECT_GT(design.Ambience().Clip()->Length(), design.Ambience().transitionDuration)
      << "the overlap needs a longer clip";
  // Sorting through reverse iterators puts the largest first: 0.2, 0.5, 0.3 becomes 0.5, 0.3, 0.2,
  // and the first two add 0.8 to the sum.
  std::sort(loudness.rbegin(), loudness.rend());
  const float worst = Peak(*design.Music().Clip()) * design.Music().volume +
                      Peak(*design.Ambience().Clip()) * design.Ambience().volume + loudness[0] + loudness[1];
  EXPECT_LT(worst, 1.0f);
}

TEST_F(SoundDesignTest, ABrokenClipIsReportedAndLeavesItsSlotEmpty) {
  // Replaces the shipped clip with one whose wave name is unknown. This must happen before Design
  // loads the folder.
  std::ofstream(dir / "audio" / "clips" / "Coin.json") << R"({"type": "SoundPatch", "layers": [{"wave": "kazoo"}]})";
  content::SoundDesign& design = Design();
  const std::string problems = design.Resolve();
  EXPECT_NE(problems.find("CurrencyChangedAudio"), std::string::npos) << problems;
  EXPECT_NE(problems.find("Coin"), std::string::npos) << problems;
  EXPECT_TRUE(design.BakeAll());
  // The slot stays in the list as a null pointer, so whoever plays a clip has to check for it.
  ASSERT_EQ(design.Player("CurrencyChangedAudio")->Clips().size(), 1u);
  EXPECT_EQ(design.Player("CurrencyChangedAudio")->Clips()[0], nullptr);
  EXPECT_NE(design.Player("CarCrashedAudio")->Clips()[0], nullptr) << "the others still play";
}

// A little per frame, the effects first: the first bakes hand out the short
// clips long before the music is done, and every clip comes in the end.
TEST_F(SoundDesignTest, BakingInSlicesFinishesWithEveryClip) {
  content::SoundDesign& design = Design();
  ASSERT_EQ(design.Resolve(), "");
  int slices = 0;
  bool effectsFirst = false;
  // The deadline is already due when Bake gets it, so each call does about the smallest piece of
  // work it can. It returns true once everything is baked.
  while (!design.Bake(engine::SynthesizedClipAsset::Clock::now())) {
    ++slices;
    if (design.Player("CarCrashedAudio")->Clips()[0] && !design.Music().Clip()) effectsFirst = true;
    // Bounds the loop, so a bake that makes no progress fails the test instead of hanging it.
    ASSERT_LT(slices, 100000);
  }
  EXPECT_GT(slices, 1) << "the work is spread";
  EXPECT_TRUE(effectsFirst);
  EXPECT_TRUE(design.Baked());
  EXPECT_NE(design.Music().Clip(), nullptr);
}
