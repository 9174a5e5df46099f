/*
 * Builds the developer tools dialog, with its level picker, and the ad diagnostics screen. The
 * tools dialog is an ordinary animated panel whose buttons each carry a component for their own
 * action, so the panel is handed none of them. The diagnostics screen skips MakePanel: it has no
 * canvas group and no panel animation, and its view is given the content object, the report label
 * and the close button directly.
 */
#include "devtools/ad_debugger_button.hpp"
#include "devtools/clear_prefs_button.hpp"
#include "devtools/developer_panel.hpp"
#include "devtools/level_select_slider.hpp"
#include "engine/ui/slider.hpp"
#include "localization/text_keys.hpp"
#include "services/ads/ad_diagnostics_view.hpp"
#include "ui/layout/interface_builder.hpp"
#include "ui/layout/layout_parts.hpp"
#include "ui/screens/back_to_home_button.hpp"

namespace F = UiFactory;

namespace {
// Levels the picker reaches: far beyond what a tester plays through by hand.
constexpr float kHighestPickableLevel = 100;

// "Choose level" with the chosen number beside it, above a slider with a
// round handle.
void LevelPicker(engine::GameObject& card, const UiLayout& layout, InterfaceObjects& out) {
  // The row with the label and number and the slider below it are separate children of the card,
  // each with its own entry in the card's layout.
  const UiLayout rowLayout = layout["LevelSelect"];
  engine::GameObject& row = F::Rect(card, rowLayout);
  F::LabelRect(row, rowLayout["Label"], TextKeys::DeveloperLevelSelect);
  const UiLayout chip = rowLayout["Number"];
  engine::GameObject& numberChip = F::Rect(row, chip);
  F::Shape(numberChip, chip).SetRaycastTarget(false);
  // Starts at "1", the low end of the slider's range, so the chip agrees with a slider resting at
  // its minimum.
  engine::Text& number = F::Label(F::Fill(numberChip, chip["Label"]), chip["Label"], "1", false);

  const UiLayout sliderLayout = layout["LevelSlider"];
  engine::GameObject& track = F::Rect(card, sliderLayout);
  F::Shape(track, sliderLayout);
  engine::GameObject& fillArea = F::Fill(track, sliderLayout["FillArea"]);
  // The fill and the handle each sit in an area of their own that stretches over the track; the
  // slider gets the inner rectangles, not the areas.
  engine::GameObject& fill = F::Fill(fillArea, "Fill");
  F::Shape(fill, sliderLayout["FillArea"]["Fill"]).SetRaycastTarget(false);
  engine::GameObject& handleArea = F::Fill(track, "HandleArea");
  const UiLayout handleLayout = sliderLayout["HandleArea"]["Handle"];
  engine::GameObject& handle = F::Rect(handleArea, handleLayout);
  F::Shape(handle, handleLayout, engine::ImageShape::Circle).SetRaycastTarget(false);
  // The face is a second circle stretched inside the handle, so it moves with it and the handle's
  // own colour can show around it.
  F::Shape(F::Fill(handle, handleLayout["Face"]), handleLayout["Face"], engine::ImageShape::Circle)
      .SetRaycastTarget(false);

  // The slider sits on the track, the one shape here whose raycast setting is left alone. Fill,
  // handle and face are switched off as targets, so a press on them reaches the track underneath.
  engine::Slider& slider = track.AddComponent<engine::Slider>();
  slider.SetWholeNumbers(true);
  // With whole numbers from 1 to 100 the slider has 100 stops and cannot yield level 0.
  slider.SetRange(1, kHighestPickableLevel);
  slider.SetFillRect(fill.GetComponent<engine::UiRect>());
  slider.SetHandleRect(handle.GetComponent<engine::UiRect>());
  // The picker lives on the card and finds neither the slider nor the label by itself; both must
  // be set here.
  LevelSelectSlider& picker = card.AddComponent<LevelSelectSlider>();
  picker.SetSlider(&slider);
  picker.SetLevelIndexLabel(&number);
  out.levelSelectSlider = &slider;
}
}  // namespace

void LayoutParts::BuildDeveloperPanel(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out) {
  const UiLayout layout = look.Screen("developer");
  engine::GameObject* content = nullptr;
  DeveloperPanel& panel = MakePanel<DeveloperPanel>(safeArea, "DeveloperPanel", look.panels, content);
  engine::GameObject& card = DialogCard(*content, layout, TextKeys::DeveloperPanelTitle);
  const UiLayout cardLayout = layout["Card"];
  LevelPicker(card, cardLayout, out);
  engine::Button& clear = F::Button(card, cardLayout["ClearDataButton"], TextKeys::DeveloperClearData);
  // Added to the button's own object, as are the two components below, so each one finds its
  // button beside it.
  clear.gameObject().AddComponent<ClearPrefsButton>();
  engine::Button& debugger = F::Button(card, cardLayout["AdDebuggerButton"], TextKeys::DeveloperAdDebugger);
  debugger.gameObject().AddComponent<AdDebuggerButton>();
  engine::Button& back = F::Button(card, cardLayout["BackButton"], TextKeys::BackButton);
  back.gameObject().AddComponent<BackToHomeButton>();
  out.developer = &panel;
  out.clearDataButton = &clear;
  out.adDebuggerButton = &debugger;
  out.developerBackButton = &back;
}

// A tap anywhere closes it: the dimmer is the close button, and nothing on
// the card takes the tap from it.
void LayoutParts::BuildAdDiagnostics(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out) {
  const UiLayout layout = look.Screen("ad_diagnostics");
  // The view goes on this outer holder while the content is a child, so the content can be
  // switched off without switching off the view that has to show it again.
  engine::GameObject& holder = F::Fill(safeArea, "AdDiagnostics");
  engine::GameObject& content = F::Fill(holder, "Content");
  // Dim already puts a full-screen image on the object, which gives the button its area to press.
  engine::Button& close = Dim(content, *look.theme).AddComponent<engine::Button>();
  close.SetIsCancel(true);  // Escape closes it as a tap does
  const UiLayout cardLayout = layout["Card"];
  engine::GameObject& card = F::Card(content, cardLayout);
  card.GetComponent<engine::Image>()->SetRaycastTarget(false);
  F::LabelRect(card, cardLayout["Title"], TextKeys::DeveloperAdDebugger);
  engine::Text& report = F::LabelRect(card, cardLayout["Report"], "", false);
  F::LabelRect(card, cardLayout["Hint"], "Tap anywhere to close", false);
  AdDiagnosticsView& view = holder.AddComponent<AdDiagnosticsView>();
  view.SetContent(&content);
  view.SetReportLabel(&report);
  view.SetCloseButton(&close);
  out.adDiagnostics = &view;
}
