/*
 * Checks a slider that follows the saved reward progress and an animation that marks a full bar. A
 * change of the progress starts a slide, and the shake starts or stops only when that slide ends,
 * whereas the value found at Wake is shown directly.
 */
#include "economy/rewards/reward_progress_bar.hpp"

#include <gtest/gtest.h>

#include "economy_fixture.hpp"
#include "engine/ui/slider.hpp"

class RewardProgressBarTest : public EconomyTest {
 protected:
  RewardProgressBarTest() {
    engine::GameObject& object = scene.CreateObject("RewardProgress", root);
    slider = &object.AddComponent<engine::Slider>();
    slider->SetRange(0, 100);
    shake = &object.AddChild("Wobble").AddComponent<CountingAnimation>();
    bar = &object.AddComponent<RewardProgressBar>();
    bar->SetShakeAnimation(shake);
  }
  engine::Slider* slider = nullptr;
  CountingAnimation* shake = nullptr;
  RewardProgressBar* bar = nullptr;
};

TEST_F(RewardProgressBarTest, AFullBarWobblesFromTheEndOfItsSlideUntilASlideEndsBelowIt) {
  SetRewardProgress(100);
  Wake();
  EXPECT_FLOAT_EQ(slider->Value(), 100);
  EXPECT_EQ(shake->plays, 0) << "the first initialization starts no shake";

  SetRewardProgress(40);
  Run(0.25f);
  // The count is taken mid-slide and compared relatively, so stops made earlier do not matter.
  const int stopsMidway = shake->stops;
  Run(0.3f);
  EXPECT_FLOAT_EQ(slider->Value(), 40);
  EXPECT_EQ(shake->stops, stopsMidway + 1) << "stopped when the slide ends below 100";

  SetRewardProgress(100);
  // Still sliding from 40 towards 100 at 0.25 s, so nothing may shake yet; by 0.55 s the slide is
  // over.
  Run(0.25f);
  EXPECT_EQ(shake->plays, 0);
  Run(0.3f);
  EXPECT_EQ(shake->plays, 1);
  EXPECT_TRUE(shake->IsPlaying());

  GameState::Default().Get<CurrencySavable>().SetValue(5);  // any change re-reads the progress
  EXPECT_TRUE(shake->IsPlaying());
  SetRewardProgress(0);
  Run(0.6f);
  EXPECT_FALSE(shake->IsPlaying());
  EXPECT_FLOAT_EQ(slider->Value(), 0);
}
