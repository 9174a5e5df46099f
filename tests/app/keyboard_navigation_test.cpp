// The game GameApp builds, played from the keyboard alone: the focus moves
// over the real screens and Enter presses their real buttons.
#include <gtest/gtest.h>

#include "app/game_app.hpp"
#include "app/game_app_fixture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_focus.hpp"
#include "save/game_settings.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/settings_savables.hpp"
#include "ui/screens/color_scheme_button.hpp"
#include "ui/screens/home_panel.hpp"
#include "ui/screens/level_panel.hpp"
#include "ui/screens/reduced_motion_toggle.hpp"
#include "ui/screens/settings_panel.hpp"

namespace {

// A save with no entries: no policy acceptance is stored, so the run opens on the policy dialog,
// which the test has to get through first.
constexpr const char* kFirstLaunch = R"({"format": 1, "entries": {}})";

class KeyboardNavigation : public GameAppTest {
 protected:
  KeyboardNavigation() : GameAppTest("keys", kFirstLaunch, 5) {}
  // One call is one whole keystroke, a press and its release that differ only in the second field.
  // No frame runs in between or afterwards, so callers that need the screen to change must run
  // frames themselves.
  static void Key(app::GameApp& game, platform::Key key, bool shift = false) {
    game.OnKey({key, true, false, shift});
    game.OnKey({key, false, false, shift});
  }
  // Null when there is no current UiFocus as well as when nothing is focused.
  static engine::Selectable* Focused() {
    engine::UiFocus* focus = engine::UiFocus::Current();
    return focus ? focus->Focused() : nullptr;
  }
  // Tabs until the control is focused; false when it is not in the order.
  static bool TabTo(app::GameApp& game, const engine::Selectable* control) {
    // A control that already has the focus costs no key press. The limit of 20 ends the search
    // when Tab never reaches the control, so a screen with more stops than that needs a higher
    // one.
    for (int i = 0; i < 20 && Focused() != control; ++i) Key(game, platform::Key::Tab);
    return Focused() == control;
  }
  template <class T>
  static T* Find(app::GameApp& game) {
    return game.GameScene().FindComponent<T>(true);
  }
};

}  // namespace

TEST_F(KeyboardNavigation, AcceptsThePolicyLeavesTheLevelAndChangesSettingsFromTheKeyboard) {
  app::GameApp game(options, *host);
  game.Init();
  Frames(game, 40);
  Key(game, platform::Key::Tab);
  ASSERT_TRUE(engine::UiFocus::Current()->IsRingVisible());
  // Stops here when nothing is focused, because the next line dereferences the result.
  ASSERT_NE(Focused(), nullptr);
  EXPECT_EQ(Focused()->gameObject().Name(), "AcceptButton") << "the policy's own order puts accepting first";
  Key(game, platform::Key::Enter);
  EXPECT_TRUE(GameState::Default().Get<PolicyAcceptedSavable>().Value());

  Seconds(game, 2);  // the first level starts at once
  // The pointer is read again after the return to the home screen, so the test relies on the level
  // panel being hidden there, not destroyed.
  LevelPanel* level = Find<LevelPanel>(game);
  ASSERT_TRUE(level && level->IsShown());
  Key(game, platform::Key::Escape);  // the level's back button
  Seconds(game, 3);
  HomePanel* home = Find<HomePanel>(game);
  ASSERT_TRUE(home && home->IsShown());
  EXPECT_FALSE(level->IsShown());

  EXPECT_TRUE(engine::UiFocus::Current()->IsRingVisible()) << "a keyboard player keeps the ring";
  EXPECT_EQ(Focused()->gameObject().Name(), "PlayButton") << "the home screen's first control";
  // These moves go by direction, so they depend on where the home screen places its buttons. The
  // name is asserted before Space, which would otherwise press whatever has the focus.
  Key(game, platform::Key::Up);
  Key(game, platform::Key::Left);
  ASSERT_EQ(Focused()->gameObject().Name(), "SettingsButton");
  Key(game, platform::Key::Space);
  Seconds(game, 1);
  SettingsPanel* settings = Find<SettingsPanel>(game);
  ASSERT_TRUE(settings && settings->IsShown());
  EXPECT_EQ(Focused()->gameObject().Name(), "Switch") << "the focus went into the dialog, to its first switch";

  // The focus holds a Selectable, so the Button on the same object is what TabTo can compare, not
  // the ColorSchemeButton.
  auto* scheme = Find<ColorSchemeButton>(game)->GetComponent<engine::Button>();
  ASSERT_TRUE(TabTo(game, scheme));
  Key(game, platform::Key::Enter);
  EXPECT_EQ(GameSettings::Default().Get<ColorSchemeSavable>().Value(), "Protanopia");
  auto* motion = Find<ReducedMotionToggle>(game)->GetComponent<engine::Toggle>();
  ASSERT_TRUE(TabTo(game, motion));
  Key(game, platform::Key::Enter);
  EXPECT_TRUE(motion->IsOn());
  EXPECT_EQ(GameSettings::Default().Get<ReducedMotionSavable>().Value(), ReducedMotionSavable::kReduced);
  // Expects the scheme button to be the stop directly before the motion toggle; a control added
  // between them breaks this step.
  Key(game, platform::Key::Tab, true);
  EXPECT_EQ(Focused(), scheme) << "Shift-Tab goes back";

  Key(game, platform::Key::Escape);
  Seconds(game, 1);
  EXPECT_FALSE(settings->IsShown());
  EXPECT_EQ(Focused()->gameObject().Name(), "PlayButton") << "back on the home screen's first control";
  game.Shutdown();
}
