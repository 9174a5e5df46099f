// Reduced motion in the game GameApp builds: from the setting or from the
// device's preference, the bouncy parts of the presentation calm down.
#include <gtest/gtest.h>

#include "app/game_app.hpp"
#include "app/game_app_fixture.hpp"
#include "app/headless_host_wrapper.hpp"
#include "core/events/all.hpp"
#include "effects/camera/camera_shake.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"
#include "effects/feedback/feedback_messages.hpp"
#include "ui/counters/score_counter.hpp"
#include "ui/layout/panel_motion.hpp"
#include "ui/panels/panel.hpp"
#include "ui/screens/settings_panel.hpp"

namespace {

// A saved game past the first level; the setting as given.
std::string SavedGame(int reducedMotion) {
  return R"({"format": 1, "entries": {
    "DefaultGameState": {"type": "string", "value": "[{\"$type\": \"PolicyAcceptedSavable, Lanecode\", \"Value\": true}, {\"$type\": \"LevelIndexSavable, Lanecode\", \"Value\": 3}]"},
    "DefaultSettings": {"type": "string", "value": "[{\"$type\": \"ReducedMotionSavable, Lanecode\", \"Value\": )" +
         std::to_string(reducedMotion) + R"(}]"},
    "Rated": {"type": "int", "value": 1}}})";
}

// The headless host, asking for less motion or not, as a browser may.
class MotionHost final : public HeadlessHostWrapper {
 public:
  explicit MotionHost(bool prefersReduced) : prefersReduced_(prefersReduced) {}
  std::string DeviceLanguage() const override { return "English"; }
  bool PrefersReducedMotion() const override { return prefersReduced_; }
  void SetPrefersReduced(bool prefersReduced) { prefersReduced_ = prefersReduced; }

 private:
  bool prefersReduced_;
};

// What the presentation does a few frames into its bounciest moments.
struct Motion {
  float settingsPopScale = 0;    // the settings card a moment into its show
  float settingsAlpha = 0;       // and how far it has faded in
  float scorePulseScale = 0;     // the score label just after points
  float shakeJolt = 0;           // what a shake of 1 adds to the camera's jolt
  float popUpScale = 0;          // the "+50" pop-up of those points
  float popUpAlpha = 0;
};

class ReducedMotion : public GameAppTest {
 protected:
  ReducedMotion() : GameAppTest("motion", "{}", 4) {}

  // A run from the saved game with this setting, on a device with this wish.
  Motion Observe(int storedSetting, bool devicePrefersReduced) {
    std::ofstream(dir / "data" / "prefs.json") << SavedGame(storedSetting);
    std::filesystem::remove(dir / "data" / "prefs.json.bak");
    MotionHost motionHost(devicePrefersReduced);
    app::GameApp game(options, motionHost);
    game.Init();
    Motion seen;
    Frames(game, 60);
    SettingsPanelRequested().Invoke();
    Frames(game, 4);
    auto* settings = game.GameScene().FindComponent<SettingsPanel>(true);
    EXPECT_NE(settings, nullptr);
    if (settings) {
      const engine::CanvasGroup* card = settings->Content();
      seen.settingsPopScale = card->transform().LocalScale().x;
      seen.settingsAlpha = card->Alpha();
    }
    BackToHomeRequested().Invoke();
    Frames(game, 30);
    LevelStartRequested(3).Invoke();
    Frames(game, 30);
    ScoreAdded(50, 50, {0, 0, 0}).Invoke();
    Frames(game, 4);
    if (auto* pop = game.GameScene().FindComponent<ScoreFeedbackMessage>(true))
      if (const engine::Text* shown = pop->LastShown()) {
        seen.popUpScale = shown->transform().LocalScale().x;
        seen.popUpAlpha = shown->GetColor().a;
      }
    if (auto* score = game.GameScene().FindComponent<ScoreCounter>(true))
      seen.scorePulseScale = score->gameObject().GetComponentInChildren<engine::Text>(true)->transform().LocalScale().x;
    if (auto* shake = game.GameScene().FindComponent<CameraShake>(true)) {
      const float before = shake->CurrentIntensity();
      CameraShakeRequested(1).Invoke();
      seen.shakeJolt = shake->CurrentIntensity() - before;
    }
    game.Shutdown();
    return seen;
  }
};

}  // namespace

TEST_F(ReducedMotion, TheSettingOrTheDevicesWishCalmsThePanelsCountersAndCamera) {
  const Motion full = Observe(ReducedMotionSavable::kFollowDevice, false);
  EXPECT_LT(full.settingsPopScale, 0.95f) << "full motion: the card pops in from small";
  EXPECT_GT(full.scorePulseScale, 1.01f) << "full motion: the score pulses";
  EXPECT_FLOAT_EQ(full.shakeJolt, 1) << "full motion: the camera shakes as asked";
  EXPECT_GT(full.popUpScale, 0.05f) << "full motion: the pop-up scales in";
  EXPECT_LT(full.popUpScale, 0.98f);
  EXPECT_FLOAT_EQ(full.popUpAlpha, 1);

  struct Case {
    const char* why;
    int stored;
    bool device;
    bool reduced;
  } cases[] = {
      {"the player chose less motion", ReducedMotionSavable::kReduced, false, true},
      {"the device asks for less motion", ReducedMotionSavable::kFollowDevice, true, true},
      {"the player chose full motion over the device's wish", ReducedMotionSavable::kFull, true, false},
  };
  for (const Case& c : cases) {
    const Motion seen = Observe(c.stored, c.device);
    if (c.reduced) {
      EXPECT_FLOAT_EQ(seen.settingsPopScale, 1) << c.why << ": the card fades in at its size";
      EXPECT_GT(seen.settingsAlpha, 0.01f) << c.why << ": and still fades";
      EXPECT_LT(seen.settingsAlpha, 0.99f) << c.why;
      EXPECT_FLOAT_EQ(seen.scorePulseScale, 1) << c.why << ": the score counts without a pulse";
      EXPECT_GT(seen.shakeJolt, 0) << c.why << ": the camera still answers";
      EXPECT_LT(seen.shakeJolt, 0.5f) << c.why << ": with a gentler jolt";
      EXPECT_FLOAT_EQ(seen.popUpScale, 1) << c.why << ": the pop-up fades in at its size";
      EXPECT_GT(seen.popUpAlpha, 0.01f) << c.why;
      EXPECT_LT(seen.popUpAlpha, 0.99f) << c.why;
    } else {
      EXPECT_LT(seen.settingsPopScale, 0.95f) << c.why;
      EXPECT_GT(seen.scorePulseScale, 1.01f) << c.why;
      EXPECT_FLOAT_EQ(seen.shakeJolt, 1) << c.why;
      EXPECT_LT(seen.popUpScale, 0.98f) << c.why;
    }
  }
}

// Every panel, toast and notice of the game follows the motion setting, not
// only the screens: none is left with only its full-motion animation.
TEST_F(ReducedMotion, EveryPanelOfTheGameFollowsTheSetting) {
  std::ofstream(dir / "data" / "prefs.json") << SavedGame(ReducedMotionSavable::kReduced);
  MotionHost motionHost(false);
  app::GameApp game(options, motionHost);
  game.Init();
  Frames(game, 2);
  std::vector<Panel*> panels;
  game.GameScene().FindComponents(panels, true);
  EXPECT_GT(panels.size(), 10u);
  for (const Panel* panel : panels)
    EXPECT_NE(panel->GetComponent<PanelMotion>(), nullptr) << panel->gameObject().Name() << " ignores less motion";
  game.Shutdown();
}

// The device's wish is part of what a run took from outside: a run whose
// device asked for less motion, then stopped asking, replays to the same
// events on a device that never asks.
TEST_F(ReducedMotion, AReplayPlaysTheDevicesWishAsRecorded) {
  std::ofstream(dir / "data" / "prefs.json") << SavedGame(ReducedMotionSavable::kFollowDevice);
  options.record = (dir / "run.replay").string();
  {
    MotionHost changing(true);
    app::GameApp game(options, changing);
    game.Init();
    Frames(game, 30);
    changing.SetPrefersReduced(false);
    Frames(game, 30);
    game.Shutdown();
  }
  const std::string recorded = Read("events.jsonl");
  EXPECT_NE(recorded.find("\"IsReduced\":true"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("\"IsReduced\":false"), std::string::npos) << recorded;

  app::Options again;
  again.headless = true;
  again.replay = options.record;
  again.eventLog = (dir / "replayed.jsonl").string();
  MotionHost never(false);
  app::GameApp game(again, never);
  game.Init();
  while (game.Frame(1.0 / 60)) {
  }
  game.Shutdown();
  EXPECT_EQ(Read("replayed.jsonl"), recorded);
}
