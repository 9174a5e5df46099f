#include "devtools/developer_mode_visibility.hpp"
#include "devtools/fps_counter.hpp"
#include "engine/ui/slider.hpp"
#include "localization/text_keys.hpp"
#include "ui/counters/close_call_counter.hpp"
#include "ui/counters/combo_multiplier_counter.hpp"
#include "ui/counters/level_index_display.hpp"
#include "ui/counters/level_progress_bar.hpp"
#include "ui/counters/score_counter.hpp"
#include "ui/layout/interface_builder.hpp"
#include "ui/layout/layout_parts.hpp"
#include "ui/screens/back_to_home_button.hpp"
#include "ui/screens/level_panel.hpp"
#include "ui/screens/tutorial_overlay.hpp"

namespace F = UiFactory;

namespace {
// The level number above a rounded bar that fills with the passes.
void ProgressHeader(engine::GameObject& parent, const UiLayout& layout) {
  engine::GameObject& number = F::Rect(parent, layout["LevelNumber"]);
  F::Label(number, layout["LevelNumber"], TextKeys::LevelIndexFormat, false);
  number.AddComponent<LevelIndexDisplay>();

  const UiLayout progress = layout["Progress"];
  engine::GameObject& bar = F::Rect(parent, progress);
  F::Shape(bar, progress).SetRaycastTarget(false);
  engine::GameObject& fillArea = F::Fill(bar, progress["FillArea"]);
  engine::GameObject& fill = F::Fill(fillArea, "Fill");
  F::Shape(fill, progress["FillArea"]["Fill"]).SetRaycastTarget(false);
  engine::Slider& slider = bar.AddComponent<engine::Slider>();
  slider.SetInteractable(false);
  slider.SetFillRect(fill.GetComponent<engine::UiRect>());
  bar.AddComponent<LevelProgressBar>();
}

template <class C>
void CounterChip(engine::GameObject& parent, const UiLayout& layout, std::string_view key) {
  engine::GameObject& chip = F::Rect(parent, layout);
  F::Shape(chip, layout).SetRaycastTarget(false);
  F::Label(F::Fill(chip, layout["Label"]), layout["Label"], key, false);
  chip.AddComponent<C>();
}

void ComboBadge(engine::GameObject& parent, const UiLayout& layout) {
  engine::GameObject& badge = F::Rect(parent, layout);
  engine::GameObject& face = F::Fill(badge, layout["Face"]);
  F::Shape(face, layout["Face"]).SetRaycastTarget(false);
  F::Label(F::Fill(face, layout["Face"]["Label"]), layout["Face"]["Label"], TextKeys::ComboCounterFormat, false);
  face.AddComponent<Counter>();
  badge.AddComponent<ComboMultiplierCounter>();
}

// Developer mode's frame rate, small in the top corner opposite the back button.
engine::Text& FrameRate(engine::GameObject& parent, const UiLayout& layout) {
  engine::GameObject& chip = F::Rect(parent, layout);
  chip.AddComponent<DeveloperModeVisibility>();
  F::Shape(chip, layout).SetRaycastTarget(false);
  engine::GameObject& label = F::Fill(chip, layout["Label"]);
  engine::Text& text = F::Label(label, layout["Label"], TextKeys::DeveloperFpsFormat, false);
  label.AddComponent<FPSCounter>();
  return text;
}

void BuildTutorial(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out) {
  const UiLayout layout = look.Screen("tutorial");
  engine::GameObject* content = nullptr;
  TutorialOverlay& tutorial =
      LayoutParts::MakePanel<TutorialOverlay>(safeArea, "TutorialOverlay", look.panels, content);
  const UiLayout hintLayout = layout["Hint"];
  engine::GameObject& hint = F::Rect(*content, hintLayout);
  F::Shape(hint, hintLayout).SetRaycastTarget(false);
  F::Label(F::Fill(hint, hintLayout["Label"]), hintLayout["Label"], TextKeys::TutorialSwipeHint);
  // The finger: a fingertip disc sliding across as a swipe would.
  engine::GameObject& hand = F::Rect(*content, layout["Hand"]);
  engine::Image& tip = F::Shape(hand, layout["Hand"], engine::ImageShape::Circle);
  tip.SetRaycastTarget(false);
  tutorial.SetHandImage(&tip);
  out.tutorial = &tutorial;
}
}  // namespace

void LayoutParts::BuildLevel(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out) {
  const UiLayout layout = look.Screen("level");
  engine::GameObject* content = nullptr;
  out.level = &MakePanel<LevelPanel>(safeArea, "LevelPanel", look.panels, content);
  ProgressHeader(*content, layout);
  CounterChip<ScoreCounter>(*content, layout["Score"], TextKeys::ScoreCounterFormat);
  CounterChip<CloseCallCounter>(*content, layout["CloseCalls"], TextKeys::CloseCallCounterFormat);
  ComboBadge(*content, layout["Combo"]);
  engine::Button& back = F::IconButton(*content, layout["BackButton"], "back");
  back.gameObject().AddComponent<BackToHomeButton>();
  out.levelBackButton = &back;
  out.fpsCounter = &FrameRate(*content, layout["FrameRate"]);
  BuildTutorial(safeArea, look, out);
}
