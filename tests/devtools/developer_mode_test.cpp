/*
 * Checks the hidden tap spot that switches developer mode and the objects that are visible only in
 * that mode. Taps change a saved setting, and the visibility component follows that setting. Time
 * is moved by hand through the unscaled clock, so the pauses between taps are exact. The settings
 * outlive each test, so the fixture gives every test a fresh store and makes them reload.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/events/service_events.hpp"
#include "devtools/developer_mode_toggle.hpp"
#include "devtools/developer_mode_visibility.hpp"
#include "engine/kv_store.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/ui/button.hpp"
#include "save/game_settings.hpp"
#include "save/prefs.hpp"
#include "save/settings_savables.hpp"

namespace {

class DeveloperModeTest : public ::testing::Test {
 protected:
  DeveloperModeTest() {
    engine::Time::Reset();
    Prefs::SetBackend(&store);
    // Must follow SetBackend, or the reload would read the previous store.
    PrefsChanged().Invoke();  // the sets live for the process; this reloads them
  }
  ~DeveloperModeTest() override {
    // Clears the scene while the store is still in place, then moves Prefs to a static store,
    // because the member store dies with the fixture.
    scene.Clear();
    static engine::MemoryStore parked;
    Prefs::SetBackend(&parked);
  }
  static bool DeveloperMode() { return GameSettings::Default().Get<DeveloperModeSavable>().Value(); }
  static void Wait(double seconds) { engine::Time::state().unscaledTime += seconds; }

  engine::Scene scene;
  engine::MemoryStore store;
};

}  // namespace

TEST_F(DeveloperModeTest, SevenQuickTapsFlipTheModeAndSixMoreFlipItBack) {
  DeveloperModeToggle& spot = scene.CreateObject("Title").AddComponent<DeveloperModeToggle>();
  Wait(10);
  // The wait also runs after the sixth tap, so the seventh comes 0.4 s later, still inside the
  // row.
  for (int i = 0; i < 6; ++i, Wait(0.4)) spot.Tap();
  EXPECT_FALSE(DeveloperMode());
  spot.Tap();
  EXPECT_TRUE(DeveloperMode()) << "the seventh tap";
  // The flip leaves the counter at 1 instead of 0, which is why six more taps are enough to flip
  // back.
  EXPECT_EQ(spot.Counter(), 1) << "the row goes on from one";
  EXPECT_NE(store.GetString(GameSettings::kKey, "").find("DeveloperModeSavable"), std::string::npos) << "persisted";
  for (int i = 0; i < 6; ++i) {
    Wait(0.4);
    spot.Tap();
  }
  EXPECT_FALSE(DeveloperMode()) << "six further taps without a pause";
}

TEST_F(DeveloperModeTest, APauseOfTheTimeoutOrLongerStartsANewRow) {
  // Seconds between the taps of a row of seven; whether the row flips the mode.
  struct Case {
    double pauseBeforeLast;
    bool flips;
  };
  // Exactly 0.5 s already breaks the row; 0.49 s does not.
  for (const Case c : {Case{0.49, true}, Case{0.5, false}, Case{2.0, false}}) {
    SCOPED_TRACE(c.pauseBeforeLast);
    scene.Clear();
    // The setting survives scene.Clear, so a case that flipped it would otherwise leak into the
    // next.
    GameSettings::Default().Get<DeveloperModeSavable>().SetValue(false);
    DeveloperModeToggle& spot = scene.CreateObject("Title").AddComponent<DeveloperModeToggle>();
    Wait(10);
    for (int i = 0; i < 6; ++i, Wait(0.1)) spot.Tap();
    // The loop has already waited 0.1 s after the sixth tap. For 0.49 this adds 0.39, making the
    // full pause 0.49.
    Wait(c.pauseBeforeLast - 0.1);
    spot.Tap();
    EXPECT_EQ(DeveloperMode(), c.flips);
    // Both outcomes end at 1: a flip restarts there, and a late tap is the first of a new row.
    EXPECT_EQ(spot.Counter(), 1);
  }
}

TEST_F(DeveloperModeTest, TheSpotCountsTheClicksOfItsButton) {
  engine::GameObject& title = scene.CreateObject("Title");
  engine::Button& button = title.AddComponent<engine::Button>();
  DeveloperModeToggle& spot = title.AddComponent<DeveloperModeToggle>();
  spot.SetRequiredClicksCount(3);
  Wait(10);
  for (int i = 0; i < 3; ++i, Wait(0.1)) button.Press();
  EXPECT_TRUE(DeveloperMode());
}

TEST_F(DeveloperModeTest, MarkedObjectsExistOnlyInDeveloperModeAndKeepListeningWhileHidden) {
  engine::GameObject& tools = scene.CreateObject("DeveloperTools");
  tools.AddComponent<DeveloperModeVisibility>();
  EXPECT_TRUE(tools.ActiveSelf());
  scene.RunPendingStarts();
  EXPECT_FALSE(tools.ActiveSelf()) << "hidden before the first frame";

  GameSettings::Default().Get<DeveloperModeSavable>().SetValue(true);
  // The object is inactive at this point, so its listener must not depend on being active.
  EXPECT_TRUE(tools.ActiveSelf());
  GameSettings::Default().Get<FakeAdsSavable>().SetValue(true);  // any other savable
  EXPECT_TRUE(tools.ActiveSelf());
  GameSettings::Default().Get<DeveloperModeSavable>().SetValue(false);
  EXPECT_FALSE(tools.ActiveSelf());

  // A store cleared under it: the reloaded setting is off again.
  GameSettings::Default().Get<DeveloperModeSavable>().SetValue(true);
  Prefs::DeleteAll();
  GameSettings::Default().Get<FakeAdsSavable>().SetValue(true);  // a change after the reload
  EXPECT_FALSE(tools.ActiveSelf());
}
