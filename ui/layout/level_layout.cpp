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

using engine::Vec2;
namespace F = UiFactory;

namespace {
// The level number above a rounded bar that fills with the passes.
void ProgressHeader(engine::GameObject& parent) {
  engine::GameObject& number = F::Rect(parent, "LevelNumber", {0.5f, 1}, {0, -90}, {500, 90});
  F::Label(number, TextKeys::LevelIndexFormat, 56, UiStyle::Light, true, false);
  number.AddComponent<LevelIndexDisplay>();

  engine::GameObject& bar = F::Rect(parent, "Progress", {0.5f, 1}, {0, -175}, {560, 44});
  F::Shape(bar, UiStyle::Chip, engine::ImageShape::RoundedRectangle, 22).SetRaycastTarget(false);
  engine::GameObject& fillArea = F::Fill(bar, "FillArea", 6);
  engine::GameObject& fill = F::Fill(fillArea, "Fill");
  F::Shape(fill, UiStyle::Play, engine::ImageShape::RoundedRectangle, 16).SetRaycastTarget(false);
  engine::Slider& slider = bar.AddComponent<engine::Slider>();
  slider.SetInteractable(false);
  slider.SetFillRect(fill.GetComponent<engine::UiRect>());
  bar.AddComponent<LevelProgressBar>();
}

void CounterChip(engine::GameObject& parent, const char* name, Vec2 anchor, Vec2 position, std::string_view key,
                 bool score) {
  engine::GameObject& chip = F::Rect(parent, name, anchor, position, {330, 96});
  F::Shape(chip, UiStyle::Chip, engine::ImageShape::RoundedRectangle, 48).SetRaycastTarget(false);
  F::Label(F::Fill(chip, "Label", 10), key, 44, UiStyle::Light, true, false).SetWrap(false);
  if (score)
    chip.AddComponent<ScoreCounter>();
  else
    chip.AddComponent<CloseCallCounter>();
}

void ComboBadge(engine::GameObject& parent) {
  engine::GameObject& badge = F::Rect(parent, "Combo", {0.5f, 1}, {0, -300}, {300, 110});
  engine::GameObject& face = F::Fill(badge, "Face");
  F::Shape(face, UiStyle::Warm, engine::ImageShape::RoundedRectangle, 55).SetRaycastTarget(false);
  F::Label(F::Fill(face, "Label", 8), TextKeys::ComboCounterFormat, 60, UiStyle::Light, true, false);
  face.AddComponent<Counter>();
  badge.AddComponent<ComboMultiplierCounter>();
}
// Developer mode's frame rate, small in the top corner opposite the back button.
engine::Text& FrameRate(engine::GameObject& parent) {
  engine::GameObject& chip = F::Rect(parent, "FrameRate", {1, 1}, {-130, -110}, {200, 64});
  chip.AddComponent<DeveloperModeVisibility>();
  F::Shape(chip, UiStyle::Chip, engine::ImageShape::RoundedRectangle, 32).SetRaycastTarget(false);
  engine::GameObject& label = F::Fill(chip, "Label", 8);
  engine::Text& text = F::Label(label, TextKeys::DeveloperFpsFormat, 34, UiStyle::Light, true, false);
  text.SetWrap(false);
  label.AddComponent<FPSCounter>();
  return text;
}
}  // namespace

void LayoutParts::BuildLevel(engine::GameObject& safeArea, const PanelSettingsTable& settings,
                             InterfaceObjects& out) {
  engine::GameObject* content = nullptr;
  out.level = &MakePanel<LevelPanel>(safeArea, "LevelPanel", settings, content);
  ProgressHeader(*content);
  CounterChip(*content, "Score", {0, 1}, {215, -300}, TextKeys::ScoreCounterFormat, true);
  CounterChip(*content, "CloseCalls", {1, 1}, {-215, -300}, TextKeys::CloseCallCounterFormat, false);
  ComboBadge(*content);
  engine::Button& back =
      F::IconButton(*content, "BackButton", {0, 1}, {90, -110}, 120, UiStyle::Chip, "back", UiStyle::Light);
  back.gameObject().AddComponent<BackToHomeButton>();
  out.levelBackButton = &back;
  out.fpsCounter = &FrameRate(*content);

  engine::GameObject* tutorialContent = nullptr;
  TutorialOverlay& tutorial = MakePanel<TutorialOverlay>(safeArea, "TutorialOverlay", settings, tutorialContent);
  // In the sky above the road, clear of the cars.
  engine::GameObject& hint = F::Rect(*tutorialContent, "Hint", {0.5f, 1}, {0, -480}, {900, 150});
  F::Shape(hint, UiStyle::Chip, engine::ImageShape::RoundedRectangle, 60).SetRaycastTarget(false);
  F::Label(F::Fill(hint, "Label", 24), TextKeys::TutorialSwipeHint, 52, UiStyle::Light);
  // The finger: a fingertip disc sliding across as a swipe would.
  engine::GameObject& hand = F::Rect(*tutorialContent, "Hand", {0.5f, 0}, {-220, 420}, {150, 150});
  engine::Image& tip = F::Shape(hand, UiStyle::Light, engine::ImageShape::Circle);
  tip.SetRaycastTarget(false);
  tutorial.SetHandImage(&tip);
  out.tutorial = &tutorial;
}
