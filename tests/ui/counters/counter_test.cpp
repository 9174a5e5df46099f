/*
 * Drives the counters, bars and labels of the interface and reads back what their text and sliders
 * show. Most tests build the objects under the fixture's root, call Wake, then set a value or send
 * a game event and let time run. A change is either counted up over time or shown at once, and
 * much of what is checked is which of the two happens. Saved values, the resource root and the
 * device language are shared state, so the order of setting them and waking matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app_info.hpp"
#include "engine/resources.hpp"
#include "localization/localization_manager.hpp"

#include "ui/counters/combo_multiplier_counter.hpp"
#include "ui/counters/composite_format.hpp"
#include "ui/counters/counter.hpp"
#include "ui/counters/currency_counter.hpp"
#include "ui/counters/level_index_display.hpp"
#include "ui/counters/level_progress_bar.hpp"
#include "ui/ui_save_fixture.hpp"

namespace {
// Labels whose authored text is no table key format with the text itself.
constexpr const char* kFormat = "#{0}";

// Counts how often the bar says that its animation has ended, including when there was nothing to
// animate.
class ProbeBar : public engine::Behaviour<ProbeBar, ProgressBar> {
 public:
  int finished = 0;

 protected:
  void OnAnimationFinished() override { ++finished; }
};
}  // namespace

// Labels are looked up with inactive objects included, because several tests read a counter while
// it is hidden.
class CounterTest : public UiSaveTest {
 protected:
  // The label is added before the component C, so it is already there when the counter looks for
  // it. Without a parent the object goes under root.
  template <class C>
  C& MakeCounter(const char* name, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = scene.CreateObject(name, parent ? parent : root);
    AddLabel(object.AddChild("Label"), kFormat);
    return object.AddComponent<C>();
  }
  static std::string Shown(const engine::Component& c) {
    return c.gameObject().GetComponentInChildren<engine::Text>(true)->GetText();
  }
  static float LabelScale(const engine::Component& c) {
    return c.gameObject().GetComponentInChildren<engine::Text>(true)->transform().LocalScale().x;
  }
};

TEST_F(CounterTest, SetCountsUpWithAPulseAndEndsOnTheTarget) {
  Counter& counter = MakeCounter<Counter>("Score");
  Wake();
  counter.Set(100);
  EXPECT_EQ(Shown(counter), "#0") << "the count starts at the next update";
  // A quarter of a second falls inside the count, so the number lies strictly between both ends
  // and the label is enlarged. After 0.75 s in all both have settled.
  Run(0.25f);
  EXPECT_GT(counter.AnimatedValue(), 0);
  EXPECT_LT(counter.AnimatedValue(), 100);
  EXPECT_GT(LabelScale(counter), 1.05f);
  Run(0.5f);
  EXPECT_EQ(Shown(counter), "#100");
  EXPECT_FLOAT_EQ(LabelScale(counter), 1);
  EXPECT_FALSE(counter.IsCounting());
}

TEST_F(CounterTest, SetDuringACountStartsFromTheNumberShown) {
  Counter& counter = MakeCounter<Counter>("Score");
  Wake();
  counter.Set(100);
  Run(0.25f);
  const int shown = counter.AnimatedValue();
  counter.Set(50);
  Frame();
  EXPECT_LE(counter.AnimatedValue(), shown) << "no jump back to the old target of 100";
  // Leaves room for one frame of counting towards 50. If 70 was shown, 60 to 70 is accepted; if 40
  // was shown, this and the line above allow only 40.
  EXPECT_GE(counter.AnimatedValue(), 50 > shown ? shown : shown - 10);
  Run(1);
  EXPECT_EQ(Shown(counter), "#50");
}

TEST_F(CounterTest, InitializeDuringACountFinishesItFirstThenShowsTheValue) {
  Counter& counter = MakeCounter<Counter>("Score");
  Wake();
  counter.Set(100);
  Run(0.1f);
  // Initialize has to end both the count and the pulse. If either ran on, the label would later
  // move towards 100 or stay enlarged.
  counter.Initialize(7);
  EXPECT_EQ(Shown(counter), "#7");
  EXPECT_FLOAT_EQ(LabelScale(counter), 1) << "the completed pulse ended at full size";
  Run(1);
  EXPECT_EQ(Shown(counter), "#7") << "nothing of the old count is left running";
}

TEST_F(CounterTest, SameValueOrAHiddenCounterJumpsAtOnce) {
  engine::GameObject& hiddenPanel = scene.CreateObject("HiddenPanel", root);
  Counter& visible = MakeCounter<Counter>("Visible");
  Counter& hidden = MakeCounter<Counter>("Hidden", &hiddenPanel);
  Wake();
  hiddenPanel.SetActive(false);
  // The counter already stands at 0, so there is nothing to count. The hidden one jumps for
  // another reason: it is inactive and would not be updated.
  visible.Set(0);
  hidden.Set(42);
  EXPECT_EQ(Shown(visible), "#0");
  EXPECT_EQ(Shown(hidden), "#42");
  EXPECT_FALSE(hidden.IsCounting());
}

TEST_F(CounterTest, BarSetsItsCounterToTheTruncatedValueAndAlwaysReportsTheEnd) {
  engine::GameObject& object = scene.CreateObject("Bar", root);
  engine::Slider& slider = object.AddComponent<engine::Slider>();
  slider.SetRange(0, 10);
  engine::GameObject& number = object.AddChild("Number");
  AddLabel(number, kFormat);
  // This counter sits on the label's own object, below the bar, and the bar finds it there.
  number.AddComponent<Counter>();
  ProbeBar& bar = object.AddComponent<ProbeBar>();
  Wake();
  // Zero is the value the bar starts with, so the end is reported within the call, before any
  // frame runs.
  bar.Set(0);
  EXPECT_EQ(bar.finished, 1) << "a Set to the value targeted already still ends";
  // The slider takes the fraction but the counter shows whole numbers: 2.7 becomes 2, not 3.
  bar.Set(2.7f);
  EXPECT_EQ(bar.finished, 1);
  Run(0.6f);
  EXPECT_EQ(bar.finished, 1 + 1);
  EXPECT_FLOAT_EQ(slider.Value(), 2.7f);
  EXPECT_EQ(number.GetComponent<engine::Text>()->GetText(), "#2");
}

TEST_F(CounterTest, ComboDisplayIsHiddenAtZeroAndOneAndShownFromTwo) {
  ComboMultiplierCounter& combo = MakeCounter<ComboMultiplierCounter>("Combo");
  // The combo display works through a counter on the same object, so hiding the object makes that
  // counter inactive as well.
  combo.gameObject().AddComponent<Counter>();
  Wake();
  LevelStarted(0, 10, 0).Invoke();
  EXPECT_FALSE(combo.gameObject().ActiveSelf());
  // The object is already hidden by the level start, so the new number has to be readable without
  // running a frame.
  for (int value : {0, 1}) {
    ComboMultiplierChanged(value).Invoke();
    EXPECT_FALSE(combo.gameObject().ActiveSelf()) << value;
    EXPECT_EQ(Shown(combo), "#" + std::to_string(value)) << "a hidden counter jumps";
  }
  ComboMultiplierChanged(2).Invoke();
  EXPECT_TRUE(combo.gameObject().ActiveSelf());
}

TEST_F(CounterTest, CurrencyCounterFollowsOnlyTheCurrency) {
  // Set before the counter exists, so the 30 shown after Wake was read from the save and not
  // received as a change.
  GameState::Default().Get<CurrencySavable>().SetValue(30);
  CurrencyCounter& currency = MakeCounter<CurrencyCounter>("Currency");
  Wake();
  EXPECT_EQ(Shown(currency), "#30");
  GameState::Default().Get<LevelIndexSavable>().SetValue(9);
  EXPECT_FALSE(currency.IsCounting());
  GameState::Default().Get<CurrencySavable>().SetValue(80);
  // CurrentValue is the target and changes at once; the label only gets there after the count has
  // run.
  EXPECT_EQ(currency.CurrentValue(), 80);
  Run(1);
  EXPECT_EQ(Shown(currency), "#80");
}

TEST_F(CounterTest, LevelProgressIsTheShareOfRequiredPasses) {
  engine::GameObject& object = scene.CreateObject("Progress", root);
  engine::Slider& slider = object.AddComponent<engine::Slider>();
  object.AddComponent<LevelProgressBar>();
  Wake();
  LevelStarted(0, 4, 0).Invoke();
  // Three of four required passes are 0.75. The bar animates to it, hence the second of running
  // time.
  LevelProgressAdded(1, 3, 4).Invoke();
  Run(1);
  EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
  LevelStarted(1, 5, 0).Invoke();
  // Checked without running a frame, so the reset must not be animated.
  EXPECT_EQ(slider.Value(), 0) << "a new level starts empty at once";
}

TEST_F(CounterTest, LevelNumberIsTheSavedIndexPlusOffsetPlusOne) {
  SetLevelIndex(4);
  engine::GameObject& object = scene.CreateObject("Level", root);
  engine::Text& label = AddLabel(object.AddChild("Label"), "Level {0}");
  LevelIndexDisplay& display = object.AddComponent<LevelIndexDisplay>();
  Wake();
  EXPECT_EQ(label.GetText(), "Level 5");
  // The saved index alone leaves the label as it is; the transition event makes it read the index
  // again, giving 5 + 1 = 6 and, with an offset of 1, 7.
  SetLevelIndex(5);
  EXPECT_EQ(label.GetText(), "Level 5") << "refreshed behind the cover, not on every change";
  LevelTransitionStarted().Invoke();
  EXPECT_EQ(label.GetText(), "Level 6");
  display.SetOffset(1);
  LevelTransitionStarted().Invoke();
  EXPECT_EQ(label.GetText(), "Level 7");
}

TEST(CompositeFormat, PlaceholdersAndBraces) {
  struct Case {
    const char* format;
    const char* expected;
  };
  // Only {0} is replaced. Doubled braces become single ones, while another index or a brace that
  // is not closed stays as written.
  const Case cases[] = {
      {"{0}", "12"},          {"Score {0}", "Score 12"}, {"{0}/{0}", "12/12"},     {"{{0}}", "{0}"},
      {"{1} {0}", "{1} 12"},  {"{0", "{0"},              {"no value", "no value"}, {"", ""},
      {"×{0}", "×12"},
  };
  // Into one buffer, one case after the other: nothing of a longer earlier text is left over.
  std::string reused = "a longer text left by an earlier format";
  for (const Case& c : cases) {
    EXPECT_EQ(FormatComposite(c.format, 12), c.expected) << c.format;
    FormatCompositeInto(reused, c.format, 12);
    EXPECT_EQ(reused, c.expected) << c.format;
  }
  // The lowest 64-bit number, written as a difference because its digits alone do not fit the
  // type. It has no positive counterpart, so a formatter that simply flips the sign would
  // overflow.
  FormatCompositeInto(reused, "{0}", -9223372036854775807LL - 1);
  EXPECT_EQ(reused, "-9223372036854775808");
}

TEST_F(CounterTest, TheLabelsAuthoredTextIsTheKeyOfItsFormatInTheDeviceLanguage) {
  const std::string previousRoot = engine::Resources::Root();
  const std::string previousLanguage = engine::Application::Info().deviceLanguage;
  engine::Resources::SetRoot((std::filesystem::path(__FILE__).parent_path() / "../../../assets").string());
  engine::Application::Info().deviceLanguage = "German";
  // Drops a manager set up for another language or root, so that the next lookup uses the two
  // values set above.
  LocalizationManager::Reset();

  engine::GameObject& object = scene.CreateObject("Score", root);
  AddLabel(object.AddChild("Label"), "ScoreCounterFormat");
  Counter& counter = object.AddComponent<Counter>();
  Wake();
  counter.Initialize(12);
  EXPECT_EQ(Shown(counter), "Punkte 12");

  // Reset again, or later tests would go on with the German texts.
  LocalizationManager::Reset();
  engine::Application::Info().deviceLanguage = previousLanguage;
  engine::Resources::SetRoot(previousRoot);
}
