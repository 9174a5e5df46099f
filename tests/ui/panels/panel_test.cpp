/*
 * Pins down the life cycle of a panel: the initial hide, animated and unanimated shows and hides,
 * and what happens when one interrupts another. A probe panel records its OnShow and OnHide hooks,
 * and the tests compare that list with the alpha, scale and input state of the content group. Show
 * and Hide only begin a change, which a later update completes, so the tests step frames between a
 * call and its result. A new request first completes the one still running, hook included.
 */
#include <gtest/gtest.h>

#include "ui/panels/panel.hpp"
#include "ui/ui_test_fixture.hpp"

using engine::Vec3;

namespace {
// Records its hooks and what it saw in them.
class ProbePanel : public engine::Behaviour<ProbePanel, Panel> {
 public:
  std::vector<std::string> hooks;
  // Static, so the count can still be read after the panel is destroyed. Only OnShow raises it.
  static inline int hookCalls = 0;

 protected:
  void OnShow() override {
    // The base hook runs first, so the recorded suffix shows wasShown as the panel leaves it.
    Panel::OnShow();
    ++hookCalls;
    hooks.push_back(wasShown ? "OnShow(wasShown)" : "OnShow");
  }
  void OnHide() override {
    Panel::OnHide();
    hooks.push_back(wasShown ? "OnHide(wasShown)" : "OnHide");
  }
};

using Hooks = std::vector<std::string>;
}  // namespace

class PanelTest : public UiTest {
 protected:
  PanelTest() : panel(MakePanel<ProbePanel>("Probe")) {}
  WidgetGroup& group() { return *panel.Content(); }
  float scale() { return group().transform().LocalScale().x; }
  ProbePanel& panel;
};

TEST_F(PanelTest, InitialHideRunsOnHideWithWasShownFalseAtTheFirstUpdate) {
  // Wakes the objects without running an update, so the initial hide has been requested but is not
  // complete.
  Wake();
  EXPECT_TRUE(ContentActive(panel)) << "the hide completes at the next update, not inside Begin";
  Frame();
  EXPECT_EQ(panel.hooks, Hooks{"OnHide"});
  EXPECT_FALSE(ContentActive(panel));
  EXPECT_FALSE(panel.WasShown());
}

TEST_F(PanelTest, UnanimatedShowReachesShownAtTheNextUpdate) {
  Wake();
  Frame();
  // Even without animation the content is switched on at zero alpha and zero scale, and jumps to
  // full only at the next update. Input stays blocked until then.
  panel.Show(false);
  EXPECT_TRUE(ContentActive(panel));
  EXPECT_EQ(group().Alpha(), 0);
  EXPECT_EQ(scale(), 0);
  EXPECT_FALSE(group().BlocksRaycasts());
  EXPECT_EQ(panel.hooks, Hooks{"OnHide"});
  Frame();
  EXPECT_EQ(group().Alpha(), 1);
  EXPECT_EQ(scale(), 1);
  EXPECT_TRUE(group().BlocksRaycasts());
  EXPECT_TRUE(panel.IsShown());
  EXPECT_EQ(panel.hooks, (Hooks{"OnHide", "OnShow(wasShown)"}));
}

TEST_F(PanelTest, HideDuringShowCompletesTheShowFirstThenHidesFromFullSize) {
  Wake();
  Frame();
  panel.Show(true);
  // Stops part of the way through the show; the assertion below makes sure the hide really
  // interrupts something.
  Run(0.1f);
  ASSERT_LT(group().Alpha(), 1);
  panel.Hide(true);
  EXPECT_EQ(panel.hooks, (Hooks{"OnHide", "OnShow(wasShown)"})) << "the pending OnShow ran inside Hide";
  EXPECT_EQ(group().Alpha(), 1);
  EXPECT_EQ(scale(), 1);
  EXPECT_FALSE(group().BlocksRaycasts()) << "no input while hiding";
  // The hide is still running after 0.2 s and over after 0.3 s, and the content stays active until
  // its end.
  Run(0.2f);
  EXPECT_LT(scale(), 1);
  EXPECT_TRUE(ContentActive(panel));
  Run(0.1f);
  EXPECT_FALSE(ContentActive(panel));
  EXPECT_EQ(panel.hooks, (Hooks{"OnHide", "OnShow(wasShown)", "OnHide(wasShown)"}));
  EXPECT_TRUE(panel.WasShown()) << "Hide never clears wasShown";
}

TEST_F(PanelTest, EveryInterruptedAnimationRunsItsHookExactlyOnce) {
  Wake();
  panel.Show(true);  // completes the initial hide, which already sees wasShown
  panel.Show(true);  // completes the first show
  panel.Hide(false);
  Run(0.5f);
  // Four requests give four hooks: the initial hide, two shows and the last hide. None is lost or
  // run twice.
  EXPECT_EQ(panel.hooks,
            (Hooks{"OnHide(wasShown)", "OnShow(wasShown)", "OnShow(wasShown)", "OnHide(wasShown)"}));
}

struct AnimationFlags {
  bool fade;
  bool scale;
};

class PanelFlagsTest : public PanelTest, public ::testing::WithParamInterface<AnimationFlags> {};

TEST_P(PanelFlagsTest, SwitchedOffAnimationsKeepFullAlphaOrFullSize) {
  // The flags are set before Wake, so the initial hide already runs with them.
  panel.SetUseFadeAnimation(GetParam().fade);
  panel.SetUseScaleAnimation(GetParam().scale);
  Wake();
  Frame();
  std::vector<float> alphas, scales;
  panel.Show(true);
  // The first sample is taken after a frame, because a show leaves alpha and scale at 0 until the
  // next update. The hide loop samples before its frame, so it also catches the values right after
  // the Hide call.
  for (int i = 0; i < 20; ++i) {
    Frame();
    alphas.push_back(group().Alpha());
    scales.push_back(scale());
  }
  panel.Hide(true);
  for (int i = 0; i < 20; ++i) {
    alphas.push_back(group().Alpha());
    scales.push_back(scale());
    Frame();
  }
  for (float a : alphas) {
    if (!GetParam().fade) {
      EXPECT_EQ(a, 1);
    }
  }
  for (float s : scales) {
    if (!GetParam().scale) {
      EXPECT_EQ(s, 1);
    }
  }
  EXPECT_FALSE(ContentActive(panel));
}

// Both animations switched on is the default, which the tests above already cover.
INSTANTIATE_TEST_SUITE_P(Flags, PanelFlagsTest,
                         ::testing::Values(AnimationFlags{false, true}, AnimationFlags{true, false},
                                           AnimationFlags{false, false}));

TEST_F(PanelTest, ADestroyedPanelRunsNoHookOfItsRunningAnimation) {
  Wake();
  Frame();
  panel.Show(true);
  // Clears the count left by earlier tests in the process, so any later rise can come only from
  // the destroyed panel.
  ProbePanel::hookCalls = 0;
  scene.DestroyImmediate(panel.gameObject());
  Run(0.5f);
  EXPECT_EQ(ProbePanel::hookCalls, 0);
}
