/*
 * Covers the developer panel and its tools: the button that opens it, the level picker, the frame
 * rate counter, the version text and the button that clears saved data. Most tests build objects
 * under the fixture's root, call Wake once the wiring is done, and then read labels, saved values
 * and the event log. Application info, the time scale and the reload request belong to the
 * process, so tests that change them put them back or take them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "devtools/app_version_display.hpp"
#include "devtools/clear_prefs_button.hpp"
#include "devtools/developer_button.hpp"
#include "devtools/developer_panel.hpp"
#include "devtools/fps_counter.hpp"
#include "devtools/level_select_slider.hpp"
#include "engine/app_info.hpp"
#include "engine/loop.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "save/settings_savables.hpp"
#include "ui/ui_save_fixture.hpp"

namespace {

class DeveloperToolsTest : public UiSaveTest {
 protected:
  // The reload request outlives a test, so one left behind would break the next test that expects
  // none.
  ~DeveloperToolsTest() override { engine::Application::TakeSceneReloadRequest(); }
  static int32_t LevelIndex() { return GameState::Default().Get<LevelIndexSavable>().Value(); }
  int Transitions() const {
    int n = 0;
    for (const std::string& e : log) n += e == "LevelTransitionStarted" ? 1 : 0;
    return n;
  }
};

// A picker under `parent` (the root unless given) over a slider from 1 to
// 100; whole numbers unless told otherwise, so truncation can be seen.
struct Picker {
  // The scene owns what is created here and the pointers are borrowed: they are dead after
  // scene.Clear, so a new Picker is needed then.
  Picker(engine::Scene& scene, engine::GameObject* parent, bool wholeNumbers = true) {
    engine::GameObject& object = scene.CreateObject("LevelSelect", parent);
    slider = &object.AddComponent<engine::Slider>();
    slider->SetWholeNumbers(wholeNumbers);
    // This is the authored range. The picker has to widen it itself when the saved level lies
    // beyond 100.
    slider->SetRange(1, 100);
    label = &object.AddChild("Number").AddComponent<engine::Text>();
    picker = &object.AddComponent<LevelSelectSlider>();
    picker->SetSlider(slider);
    picker->SetLevelIndexLabel(label);
  }
  engine::Slider* slider;
  engine::Text* label;
  LevelSelectSlider* picker;
};

}  // namespace

TEST_F(DeveloperToolsTest, TheButtonOpensThePanelAndGoingHomeClosesIt) {
  DeveloperPanel& panel = MakePanel<DeveloperPanel>("DeveloperPanel");
  engine::GameObject& buttonObject = scene.CreateObject("DeveloperButton", root);
  engine::Button& button = buttonObject.AddComponent<engine::Button>();
  buttonObject.AddComponent<DeveloperButton>();
  Wake();
  Frame();
  EXPECT_FALSE(ContentActive(panel)) << "hidden before the first frame";

  button.Press();
  EXPECT_TRUE(panel.IsAnimating()) << "shows with animation";
  // Half a second is enough for the animation to finish; before that the panel is still animating.
  Run(0.5f);
  EXPECT_TRUE(panel.IsShown());

  BackToHomeRequested().Invoke();
  EXPECT_TRUE(panel.IsAnimating()) << "hides with animation";
  Run(0.5f);
  EXPECT_FALSE(panel.IsShown());
  EXPECT_FALSE(ContentActive(panel));
}

TEST_F(DeveloperToolsTest, OpeningThePickerShowsTheSavedLevelChangesNothingAndTheFirstMoveChooses) {
  // 98 and 99 give the numbers 99 and 100 at the top of the authored range, and the larger ones
  // lie past it. Even 100001 is exact as a float, so the equality checks hold.
  for (int32_t saved : {0, 4, 98, 99, 149, 100000}) {
    SCOPED_TRACE(saved);
    scene.Clear();
    root = &scene.CreateObject("Root");
    // The replacement root stays inactive until Wake, so the picker starts with its slider, label
    // and saved level all in place.
    root->SetActive(false);
    SetLevelIndex(saved);
    engine::GameObject& panel = scene.CreateObject("Panel", root);
    Picker p(scene, &panel);
    Wake();
    // Drops what the setup logged, so that the transitions counted below come from the picker
    // alone.
    TakeLog();
    EXPECT_EQ(p.slider->Value(), static_cast<float>(saved + 1));
    EXPECT_EQ(p.label->GetText(), std::to_string(saved + 1));
    // Without the wider range the slider would clamp: saved level 149 needs the number 150, and
    // the authored maximum is 100.
    EXPECT_GE(p.slider->MaxValue(), static_cast<float>(saved + 100)) << "levels beyond the saved one are in reach";
    EXPECT_EQ(LevelIndex(), saved) << "opening changes nothing";
    EXPECT_EQ(Transitions(), 0);

    p.slider->SetValue(static_cast<float>(saved + 2));
    EXPECT_EQ(LevelIndex(), saved + 1) << "the player's first move chooses: the number - 1";
    EXPECT_EQ(p.label->GetText(), std::to_string(saved + 2));
    EXPECT_EQ(Transitions(), 1);
    // The move before this matters for saved level 0: the slider already stood at 1 then, and
    // going to 2 and back makes this a real change.
    p.slider->SetValue(1);
    EXPECT_EQ(LevelIndex(), 0);
    EXPECT_EQ(Transitions(), 2);
  }
}

TEST_F(DeveloperToolsTest, ReopeningThePickerAfterLevelsWerePlayedFollowsTheSavedLevel) {
  engine::GameObject& panel = scene.CreateObject("Panel", root);
  Picker p(scene, &panel);
  SetLevelIndex(2);
  Wake();
  panel.SetActive(false);
  // The panel is inactive here, so the picker has to read the saved level afresh when it is shown
  // again.
  SetLevelIndex(150);  // levels played meanwhile
  TakeLog();
  panel.SetActive(true);
  EXPECT_EQ(p.slider->Value(), 151);
  EXPECT_EQ(p.label->GetText(), "151");
  panel.SetActive(false);
  SetLevelIndex(3);  // the data cleared and a few levels played: the range narrows again
  panel.SetActive(true);
  EXPECT_EQ(p.slider->Value(), 4);
  // The maximum is the saved index plus 100, so 3 gives 103. Narrowing the range moves the slider
  // down from 151, and the next two checks prove that this does not count as a choice.
  EXPECT_EQ(p.slider->MaxValue(), 103);
  EXPECT_EQ(LevelIndex(), 3);
  EXPECT_EQ(Transitions(), 0);
}

TEST_F(DeveloperToolsTest, ThePickerTruncatesTheSlidersValue) {
  Picker p(scene, root, /*wholeNumbers=*/false);
  Wake();
  // 3.99 tells truncation from rounding: it must give the number 3 and index 2, where rounding
  // would give 4 and 3.
  for (const auto& [value, index] : std::vector<std::pair<float, int32_t>>{{2.5f, 1}, {3.99f, 2}, {7.0f, 6}}) {
    SCOPED_TRACE(value);
    p.slider->SetValue(value);
    EXPECT_EQ(LevelIndex(), index);
    EXPECT_EQ(p.label->GetText(), std::to_string(index + 1));
  }
  EXPECT_EQ(Transitions(), 3);
}

TEST_F(DeveloperToolsTest, TheFrameRateStartsLowAndIsTrueOnceTheBufferHasFilled) {
  // Starts from a value other than 60, so the check below can only pass if the counter sets it.
  engine::Application::Info().targetFrameRate = 30;
  engine::GameObject& object = scene.CreateObject("Fps", root);
  object.SetActive(false);  // a counter that is not on screen
  AddLabel(object, "{0} FPS");
  FPSCounter& fps = object.AddComponent<FPSCounter>();
  fps.SetBufferLength(4);
  object.SetActive(true);
  Wake();
  EXPECT_EQ(engine::Application::Info().targetFrameRate, 60) << "set on creation";

  // Frames at 50 Hz: the average of 4 slots climbs 12, 25, 37, 50.
  const std::vector<int> expected = {12, 25, 37, 50, 50};
  for (int expectedAverage : expected) {
    fps.AddFrame(0.02f);
    EXPECT_EQ(fps.Average(), expectedAverage);
  }
  EXPECT_EQ(object.GetComponent<engine::Text>()->GetText(), "50 FPS");

  // The oldest slot goes first: one 25 Hz frame takes 12.5 from the sum.
  fps.AddFrame(0.04f);
  // Three slots of 50 and one of 25 sum to 175, and 175 / 4 = 43.75 is cut to 43.
  EXPECT_EQ(fps.Average(), 43);
  // Its rate would be a division by zero, so the frame is skipped and takes no slot.
  fps.AddFrame(0.0f);  // a frame of no length has no rate
  EXPECT_EQ(fps.Average(), 43);
  // Four frames replace the whole buffer. The float nearest to 1/60 is slightly too large, so its
  // inverse falls just under 60 and plain truncation could read 59.
  for (int i = 0; i < 4; ++i) fps.AddFrame(1.0f / 60.0f);
  EXPECT_EQ(fps.Average(), 60) << "a float 60 Hz frame reads 60, not 59";
}

TEST_F(DeveloperToolsTest, TheFrameRateFollowsTheUnscaledFrameTime) {
  engine::GameObject& object = scene.CreateObject("Fps", root);
  AddLabel(object, "{0}");
  FPSCounter& fps = object.AddComponent<FPSCounter>();
  // With a single slot the label shows the last frame alone: 1 / 0.025 = 40. Measured on the
  // slowed clock, the frame would last 0.00625 s and read 160.
  fps.SetBufferLength(1);
  Wake();
  engine::Loop loop{scene};
  engine::Time::SetTimeScale(0.25f);  // a slowed game clock
  loop.Tick(0.025);
  // The scale is shared by the process, so it goes back to 1 before the check.
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(object.GetComponent<engine::Text>()->GetText(), "40");
}

TEST_F(DeveloperToolsTest, TheVersionDisplayFormatsTheVersionIntoItsText) {
  const std::string saved = engine::Application::Info().version;
  engine::Application::Info().version = "2.3.1";
  engine::GameObject& object = scene.CreateObject("Version", root);
  engine::Text& label = AddLabel(object, "Version {0} ({0})");  // not a key: the text stands as it is
  object.AddComponent<AppVersionDisplay>();
  Wake();
  // Every {0} is replaced, not just the first.
  EXPECT_EQ(label.GetText(), "Version 2.3.1 (2.3.1)");
  engine::Application::Info().version = saved;
}

TEST_F(DeveloperToolsTest, ClearingDataEmptiesTheStoreAndAsksForAReload) {
  GameSettings::Default().Get<DeveloperModeSavable>().SetValue(true);
  GameState::Default().Get<CurrencySavable>().SetValue(500);
  SetLevelIndex(7);
  // A plain key outside the settings and the game state, to show that the whole store is emptied.
  store.SetInt("Rated", 1);
  // Ensures that the request found at the end comes from the press.
  ASSERT_FALSE(engine::Application::IsSceneReloadRequested());

  engine::GameObject& object = scene.CreateObject("Clear", root);
  engine::Button& button = object.AddComponent<engine::Button>();
  object.AddComponent<ClearPrefsButton>();
  Wake();
  button.Press();

  EXPECT_FALSE(store.HasKey("Rated"));
  EXPECT_FALSE(GameSettings::Default().Get<DeveloperModeSavable>().Value()) << "developer mode is off again";
  EXPECT_EQ(GameState::Default().Get<CurrencySavable>().Value(), 0);
  EXPECT_EQ(LevelIndex(), 0);
  EXPECT_TRUE(engine::Application::IsSceneReloadRequested());
}

TEST(SceneReloadRequest, IsTakenOnceHoweverOftenItWasMade) {
  // Discards any request left by an earlier test, since this one has no fixture to do it.
  engine::Application::TakeSceneReloadRequest();
  EXPECT_FALSE(engine::Application::TakeSceneReloadRequest());
  engine::Application::RequestSceneReload();
  // The request is a flag and not a count: two requests are used up by one take.
  engine::Application::RequestSceneReload();
  EXPECT_TRUE(engine::Application::IsSceneReloadRequested()) << "looking does not take it";
  EXPECT_TRUE(engine::Application::TakeSceneReloadRequest());
  EXPECT_FALSE(engine::Application::TakeSceneReloadRequest());
}
