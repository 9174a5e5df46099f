/*
 * Drives the sandbox ad screen with a hand-set ad and checks what the viewer sees. The fixture
 * builds a small object tree, wires it to the screen and runs one frame; tests then change the
 * ad's state, pass it through the opened, updated and closed calls, and read the countdown text
 * and the visibility of content and button. Resource root, device language and localization are
 * process-wide, so the fixture sets them before building and restores them after clearing the
 * scene.
 */
#include "content/level_loop/sandbox_ad_screen.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app_info.hpp"
#include "engine/loop.hpp"
#include "engine/resources.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "localization/localization_manager.hpp"

namespace {
// An ad whose countdown the test sets by hand.
class HandAd final : public FullScreenAd {
 public:
  const FullScreenAdState& State() const override { return state; }
  // Counts the requests only; the state stays as the test set it.
  void Close() override { ++closes; }
  FullScreenAdState state;
  int closes = 0;
};

class SandboxAdScreenTest : public ::testing::Test {
 protected:
  SandboxAdScreenTest() {
    previousRoot = engine::Resources::Root();
    previousLanguage = engine::Application::Info().deviceLanguage;
    engine::Resources::SetRoot((std::filesystem::path(__FILE__).parent_path() / "../../../assets").string());
    engine::Application::Info().deviceLanguage = "English";
    LocalizationManager::Reset();
    engine::Time::Reset();

    engine::GameObject& holder = scene.CreateObject("SandboxAd");
    // The holder stays inactive until the screen has its content, countdown and button, so that
    // activation finds all three set.
    holder.SetActive(false);
    content = &holder.AddChild("Content");
    countdown = &content->AddChild("Countdown").AddComponent<engine::Text>();
    close = &content->AddChild("Close").AddComponent<engine::Button>();
    screen = &holder.AddComponent<SandboxAdScreen>();
    screen->SetContent(content);
    screen->SetCountdown(countdown);
    screen->SetCloseButton(close);
    holder.SetActive(true);
    loop.Tick(1.0 / 60);
  }
  ~SandboxAdScreenTest() override {
    // Members are destroyed after this body, so the scene is emptied while the ad the screen may
    // still refer to is alive.
    scene.Clear();
    LocalizationManager::Reset();
    engine::Application::Info().deviceLanguage = previousLanguage;
    engine::Resources::SetRoot(previousRoot);
  }
  std::string previousRoot, previousLanguage;
  engine::Scene scene;
  // Bound to the scene above, which must therefore be declared first.
  engine::Loop loop{scene};
  engine::GameObject* content = nullptr;
  engine::Text* countdown = nullptr;
  engine::Button* close = nullptr;
  SandboxAdScreen* screen = nullptr;
  HandAd ad;
};
}  // namespace

TEST_F(SandboxAdScreenTest, HiddenUntilAnAdOpensAndAgainOnceItCloses) {
  EXPECT_FALSE(content->ActiveSelf());
  ad.state.secondsRemaining = 5;
  screen->OnAdOpened(ad);
  EXPECT_TRUE(content->ActiveSelf());
  EXPECT_TRUE(screen->IsOpen());
  screen->OnAdClosed();
  EXPECT_FALSE(content->ActiveSelf());
  EXPECT_FALSE(screen->IsOpen());
  // The press comes after OnAdClosed, so the screen must have let go of the ad: the count stays at
  // 0.
  close->Press();
  EXPECT_EQ(ad.closes, 0) << "a closed ad is not closed again";
}

// The countdown in whole seconds as the viewer reads it, then the reward;
// the close button shows only while the ad allows closing.
TEST_F(SandboxAdScreenTest, CountdownThenRewardAndTheCloseButtonOnlyWhenClosable) {
  struct Step {
    float remaining;
    bool canClose, earned;
    const char* text;
  };
  // Seconds round up, so 4.2 still reads 5 and 0.01 reads 1; the text changes to the reward only
  // in the step where it is earned.
  const Step steps[] = {{5, false, false, "Reward in 5"},
                        {4.2f, false, false, "Reward in 5"},
                        {0.01f, false, false, "Reward in 1"},
                        {0, true, true, "Reward earned!"}};
  ad.state.secondsRemaining = 5;
  screen->OnAdOpened(ad);
  for (const Step& s : steps) {
    ad.state.secondsRemaining = s.remaining;
    ad.state.canClose = s.canClose;
    ad.state.rewardEarned = s.earned;
    screen->OnAdUpdated(ad);
    EXPECT_EQ(countdown->GetText(), s.text) << s.remaining;
    EXPECT_EQ(close->gameObject().ActiveSelf(), s.canClose) << s.remaining;
  }
  close->Press();
  EXPECT_EQ(ad.closes, 1);
}

TEST_F(SandboxAdScreenTest, AnUpdateForAnotherAdChangesNothing) {
  ad.state.secondsRemaining = 3;
  screen->OnAdOpened(ad);
  // This ad is closable and earned, the opposite of the open one, so taking its update would
  // change both the text and the button.
  HandAd other;
  other.state.canClose = true;
  other.state.rewardEarned = true;
  screen->OnAdUpdated(other);
  EXPECT_EQ(countdown->GetText(), "Reward in 3");
  EXPECT_FALSE(close->gameObject().ActiveSelf());
}
