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

using engine::Vec2;
namespace F = UiFactory;

namespace {
constexpr Vec2 kCenter{0.5f, 0.5f};
// Levels the picker reaches: far beyond what a tester plays through by hand.
constexpr float kHighestPickableLevel = 100;

// "Choose level" with the chosen number beside it, above a slider with a
// round handle.
void LevelPicker(engine::GameObject& card, InterfaceObjects& out) {
  engine::GameObject& row = F::Rect(card, "LevelSelect", {0.5f, 1}, {0, -270}, {760, 100});
  F::Label(F::Rect(row, "Label", {0, 0.5f}, {260, 0}, {520, 100}), TextKeys::DeveloperLevelSelect, 54,
           UiStyle::CardText)
      .SetAlignment(engine::TextAlignment::MiddleLeft);
  engine::GameObject& numberChip = F::Rect(row, "Number", {1, 0.5f}, {-80, 0}, {160, 96});
  F::Shape(numberChip, UiStyle::Accent, engine::ImageShape::RoundedRectangle, 48).SetRaycastTarget(false);
  engine::Text& number = F::Label(F::Fill(numberChip, "Label", 8), "1", 52, UiStyle::Light, true, false);

  engine::GameObject& track = F::Rect(card, "LevelSlider", {0.5f, 1}, {0, -400}, {720, 44});
  F::Shape(track, UiStyle::Muted, engine::ImageShape::RoundedRectangle, 22);
  engine::GameObject& fillArea = F::Fill(track, "FillArea", 6);
  engine::GameObject& fill = F::Fill(fillArea, "Fill");
  F::Shape(fill, UiStyle::Accent, engine::ImageShape::RoundedRectangle, 16).SetRaycastTarget(false);
  engine::GameObject& handleArea = F::Fill(track, "HandleArea");
  engine::GameObject& handle = F::Rect(handleArea, "Handle", kCenter, {0, 0}, {88, 88});
  F::Shape(handle, UiStyle::Accent, engine::ImageShape::Circle).SetRaycastTarget(false);
  F::Shape(F::Fill(handle, "Face", 14), UiStyle::Light, engine::ImageShape::Circle).SetRaycastTarget(false);

  engine::Slider& slider = track.AddComponent<engine::Slider>();
  slider.SetWholeNumbers(true);
  slider.SetRange(1, kHighestPickableLevel);
  slider.SetFillRect(fill.GetComponent<engine::UiRect>());
  slider.SetHandleRect(handle.GetComponent<engine::UiRect>());
  LevelSelectSlider& picker = card.AddComponent<LevelSelectSlider>();
  picker.SetSlider(&slider);
  picker.SetLevelIndexLabel(&number);
  out.levelSelectSlider = &slider;
}
}  // namespace

void LayoutParts::BuildDeveloperPanel(engine::GameObject& safeArea, const PanelSettingsTable& settings,
                                      InterfaceObjects& out) {
  engine::GameObject* content = nullptr;
  DeveloperPanel& panel = MakePanel<DeveloperPanel>(safeArea, "DeveloperPanel", settings, content);
  engine::GameObject& card = DialogCard(*content, 1060, TextKeys::DeveloperPanelTitle);
  LevelPicker(card, out);
  engine::Button& clear = F::Button(card, "ClearDataButton", {0.5f, 1}, {0, -550}, {640, 130}, UiStyle::Warm,
                                    TextKeys::DeveloperClearData, 50);
  clear.gameObject().AddComponent<ClearPrefsButton>();
  engine::Button& debugger = F::Button(card, "AdDebuggerButton", {0.5f, 1}, {0, -710}, {640, 130}, UiStyle::Muted,
                                       TextKeys::DeveloperAdDebugger, 50, UiStyle::CardText);
  debugger.gameObject().AddComponent<AdDebuggerButton>();
  engine::Button& back =
      F::Button(card, "BackButton", {0.5f, 0}, {0, 140}, {520, 140}, UiStyle::Accent, TextKeys::BackButton);
  back.gameObject().AddComponent<BackToHomeButton>();
  out.developer = &panel;
  out.clearDataButton = &clear;
  out.adDebuggerButton = &debugger;
  out.developerBackButton = &back;
}

// A tap anywhere closes it: the dimmer is the close button, and nothing on
// the card takes the tap from it.
void LayoutParts::BuildAdDiagnostics(engine::GameObject& safeArea, InterfaceObjects& out) {
  engine::GameObject& holder = F::Fill(safeArea, "AdDiagnostics");
  engine::GameObject& content = F::Fill(holder, "Content");
  engine::GameObject& dim = F::Fill(content, "Dim", -400);
  F::Shape(dim, UiStyle::Dim, engine::ImageShape::Rectangle);
  engine::Button& close = dim.AddComponent<engine::Button>();
  engine::GameObject& card = F::Card(content, "Card", kCenter, {0, 0}, {900, 840}, UiStyle::Card);
  card.GetComponent<engine::Image>()->SetRaycastTarget(false);
  F::Label(F::Rect(card, "Title", {0.5f, 1}, {0, -110}, {780, 120}), TextKeys::DeveloperAdDebugger,
           UiStyle::TitleSize, UiStyle::CardText);
  engine::Text& report = F::Label(F::Rect(card, "Report", {0.5f, 1}, {0, -460}, {760, 520}), "", 42,
                                  UiStyle::CardText, false, false);
  report.SetAlignment(engine::TextAlignment::UpperLeft);
  report.SetLineSpacing(1.25f);
  F::Label(F::Rect(card, "Hint", {0.5f, 0}, {0, 55}, {760, 50}), "Tap anywhere to close", 30, UiStyle::SoftText,
           false, false);
  AdDiagnosticsView& view = holder.AddComponent<AdDiagnosticsView>();
  view.SetContent(&content);
  view.SetReportLabel(&report);
  view.SetCloseButton(&close);
  out.adDiagnostics = &view;
}
