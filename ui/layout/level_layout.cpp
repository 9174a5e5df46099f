/*
 * Builds the level screen and the tutorial over it from the "level" and "tutorial" layouts, and
 * hands what other code needs out through InterfaceObjects. BuildLevel makes the panel first, then
 * hangs the counters, the back button and the frame rate under the content object that MakePanel
 * hands back. The helpers share one pattern: make an object, style it from its layout entry, add
 * the component that goes with it. The tutorial comes last, as a panel given the same safe area
 * and not the level panel's content.
 */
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
#include "ui/panels/ui_pop_in_animation.hpp"
#include "ui/screens/back_to_home_button.hpp"
#include "ui/screens/level_panel.hpp"
#include "ui/screens/tutorial_overlay.hpp"

namespace F = UiFactory;

namespace {
// A pill with the level number over a rounded bar that fills with the passes.
void ProgressHeader(engine::GameObject& parent, const UiLayout& pillLayout) {
  engine::GameObject& pill = F::Card(parent, pillLayout);
  // Card returns the object and not its image, so the image is looked up again; Card adds one to
  // every card it makes.
  pill.GetComponent<engine::Image>()->SetRaycastTarget(false);
  engine::GameObject& number = F::Rect(pill, pillLayout["LevelNumber"]);
  // Without localize, Label adds no LocalizeText, so a language change does not write the bare
  // format into this label.
  F::Label(number, pillLayout["LevelNumber"], TextKeys::LevelIndexFormat, false);
  number.AddComponent<LevelIndexDisplay>();

  const UiLayout progress = pillLayout["Progress"];
  engine::GameObject& bar = F::Rect(pill, progress);
  F::Shape(bar, progress).SetRaycastTarget(false);
  engine::GameObject& fillArea = F::Fill(bar, progress["FillArea"]);
  // The inset belongs to the fill area; the fill itself has none, so a full bar covers exactly
  // that area.
  engine::GameObject& fill = F::Fill(fillArea, "Fill");
  F::Shape(fill, progress["FillArea"]["Fill"]).SetRaycastTarget(false);
  engine::Slider& slider = bar.AddComponent<engine::Slider>();
  // The slider serves as a display here and takes no input from the player.
  slider.SetInteractable(false);
  slider.SetFillRect(fill.GetComponent<engine::UiRect>());
  bar.AddComponent<LevelProgressBar>();
}

// A counter, on a pill when its entry has a colour, with an icon ("Icon")
// when the entry has one.
template <class C>
void CounterChip(engine::GameObject& parent, const UiLayout& layout, std::string_view key, std::string_view icon) {
  engine::GameObject& chip = F::Rect(parent, layout);
  // Shape requires "color" and paints magenta, with a report, when it is missing, so a chip
  // without a pill must skip the call.
  if (layout.Has("color")) F::Shape(chip, layout).SetRaycastTarget(false);
  if (layout["Icon"].Exists()) F::IconRect(chip, layout["Icon"], icon);
  const UiLayout label = layout["Label"];
  // A label with its own "anchor" is placed by its entry, for example beside an icon; without one
  // it fills the chip, which avoids Rect's report of a missing anchor.
  F::Label(label.Has("anchor") ? F::Rect(chip, label) : F::Fill(chip, label), label, key, false);
  chip.AddComponent<C>();
}

// Two nested objects share the work: the badge has the place, the pop-in and the
// ComboMultiplierCounter, while the face inside it has the shape, the label and the Counter.
void ComboBadge(engine::GameObject& parent, const UiLayout& layout) {
  engine::GameObject& badge = F::Rect(parent, layout);
  UIPopInAnimation& pop = badge.AddComponent<UIPopInAnimation>();
  // These fallbacks apply silently when the field is absent; a field of the wrong kind gets them
  // too, but is reported.
  pop.SetDuration(layout.Number("popDuration", 0.3f));
  pop.SetOvershoot(layout.Number("popOvershoot", 2.2f));
  engine::GameObject& face = F::Fill(badge, layout["Face"]);
  F::Shape(face, layout["Face"]).SetRaycastTarget(false);
  F::Label(F::Fill(face, layout["Face"]["Label"]), layout["Face"]["Label"], TextKeys::ComboCounterFormat, false);
  face.AddComponent<Counter>();
  badge.AddComponent<ComboMultiplierCounter>();
}

// Developer mode's frame rate, small in the top corner opposite the back button.
engine::Text& FrameRate(engine::GameObject& parent, const UiLayout& layout) {
  engine::GameObject& chip = F::Rect(parent, layout);
  // Placed on the chip, which is the parent of the label, while FPSCounter goes on the object that
  // holds the Text.
  chip.AddComponent<DeveloperModeVisibility>();
  F::Shape(chip, layout).SetRaycastTarget(false);
  engine::GameObject& label = F::Fill(chip, layout["Label"]);
  engine::Text& text = F::Label(label, layout["Label"], TextKeys::DeveloperFpsFormat, false);
  label.AddComponent<FPSCounter>();
  return text;
}

void BuildTutorial(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out) {
  const UiLayout layout = look.Screen("tutorial");
  // MakePanel sets this through its reference parameter, and the lines after the call dereference
  // it, so it must not be null by then.
  engine::GameObject* content = nullptr;
  TutorialOverlay& tutorial =
      LayoutParts::MakePanel<TutorialOverlay>(safeArea, "TutorialOverlay", look.panels, content);
  const UiLayout hintLayout = layout["Hint"];
  engine::GameObject& hint = F::Card(*content, hintLayout);
  hint.GetComponent<engine::Image>()->SetRaycastTarget(false);
  F::Label(F::Fill(hint, hintLayout["Label"]), hintLayout["Label"], TextKeys::TutorialSwipeHint);
  // The finger: a fingertip disc sliding across as a swipe would.
  engine::GameObject& hand = F::Rect(*content, layout["Hand"]);
  engine::Image& tip = F::Shape(hand, layout["Hand"], engine::ImageShape::Circle);
  tip.SetRaycastTarget(false);
  tutorial.SetHandImage(&tip);
  out.tutorial = &tutorial;
}
}  // namespace

// Sets out.level, out.levelBackButton and out.fpsCounter here and out.tutorial through
// BuildTutorial; other members of out are left alone.
void LayoutParts::BuildLevel(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out) {
  const UiLayout layout = look.Screen("level");
  engine::GameObject* content = nullptr;
  out.level = &MakePanel<LevelPanel>(safeArea, "LevelPanel", look.panels, content);
  ProgressHeader(*content, layout["LevelPill"]);
  CurrencyChip(*content, layout["Currency"]);
  CounterChip<ScoreCounter>(*content, layout["Score"], TextKeys::ScoreValueFormat, "star");
  CounterChip<CloseCallCounter>(*content, layout["CloseCalls"], TextKeys::CloseCallCounterFormat, "star");
  ComboBadge(*content, layout["Combo"]);
  engine::Button& back = F::IconButton(*content, layout["BackButton"], "back");
  back.gameObject().AddComponent<BackToHomeButton>();
  out.levelBackButton = &back;
  out.fpsCounter = &FrameRate(*content, layout["FrameRate"]);
  BuildTutorial(safeArea, look, out);
}
