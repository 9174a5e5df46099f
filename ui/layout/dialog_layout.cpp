/*
 * Builds the settings, policy and rating dialogs and the level transition cover, and sets the
 * order in which all dialogs are stacked. The dialogs share one path: MakePanel gives an animated
 * panel and its content, DialogCard adds the dimmer and the card, and the rows and buttons are
 * read from the card's layout entry. Controls are wired in one of two ways: those the panel
 * handles are passed to it through setters, the others get a component on their own object.
 * Pointers to the main controls end up in InterfaceObjects.
 */
#include "devtools/app_version_display.hpp"
#include "devtools/developer_button.hpp"
#include "devtools/developer_mode_toggle.hpp"
#include "devtools/save_replay_button.hpp"
#include "devtools/developer_mode_visibility.hpp"
#include "engine/ui/mask.hpp"
#include "localization/text_keys.hpp"
#include "services/ads/fake_ads_toggle.hpp"
#include "ui/counters/level_index_display.hpp"
#include "ui/layout/interface_builder.hpp"
#include "ui/layout/layout_parts.hpp"
#include "ui/screens/back_to_home_button.hpp"
#include "ui/screens/color_scheme_button.hpp"
#include "ui/screens/level_transition_panel.hpp"
#include "ui/screens/link_button.hpp"
#include "ui/screens/policy_panel.hpp"
#include "ui/screens/progress_backup_buttons.hpp"
#include "ui/screens/rate_panel.hpp"
#include "ui/screens/reduced_motion_toggle.hpp"
#include "ui/screens/settings_panel.hpp"

namespace F = UiFactory;

namespace {
using LayoutParts::DialogCard;

// The two small text links to the privacy policy and the terms.
void LegalLinks(engine::GameObject& card, const UiLayout& layout) {
  // Used by both the policy and the settings card, so each of those layouts needs a "PolicyLink"
  // and a "TermsLink" entry.
  F::Button(card, layout["PolicyLink"], TextKeys::PrivacyPolicyButton).gameObject().AddComponent<PolicyButton>();
  F::Button(card, layout["TermsLink"], TextKeys::TermsButton).gameObject().AddComponent<TermsButton>();
}

// Returns the bare switch; the caller decides what it controls, by passing it to a panel or by
// adding a component to its object.
engine::Toggle& SettingRow(engine::GameObject& card, const UiLayout& layout, std::string_view key) {
  engine::GameObject& row = F::Rect(card, layout);
  F::LabelRect(row, layout["Label"], key);
  return F::Switch(row, layout["Switch"]);
}

// A label and, on the right, a button naming the colour scheme in use.
engine::Button& ColorSchemeRow(engine::GameObject& card, const UiLayout& layout) {
  engine::GameObject& row = F::Rect(card, layout);
  F::LabelRect(row, layout["Label"], TextKeys::SettingsColors);
  const UiLayout buttonLayout = layout["Button"];
  // The button's own text stays empty because the scheme's name changes: it goes into a separate
  // caption, which ColorSchemeButton receives to write to.
  engine::Button& button = F::Button(row, buttonLayout, "");
  engine::Text& caption = F::LabelRect(button.gameObject(), buttonLayout["Caption"], "", false);
  button.gameObject().AddComponent<ColorSchemeButton>().SetCaption(&caption);
  return button;
}

void BuildPolicy(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out) {
  const UiLayout layout = look.Screen("policy");
  engine::GameObject* content = nullptr;
  PolicyPanel& policy = LayoutParts::MakePanel<PolicyPanel>(safeArea, "PolicyPanel", look.panels, content);
  engine::GameObject& card = DialogCard(*content, layout, TextKeys::PolicyTitle);
  const UiLayout cardLayout = layout["Card"];
  F::LabelRect(card, cardLayout["Body"], TextKeys::PolicyBody);
  LegalLinks(card, cardLayout);
  engine::Button& accept = F::Button(card, cardLayout["AcceptButton"], TextKeys::PolicyAcceptButton);
  // Accepting is the panel's own business; the two links act through their components and the
  // panel does not know them.
  policy.SetAcceptButton(&accept);
  out.policy = &policy;
  out.acceptButton = &accept;
}

// Developer mode: seven quick taps on the settings title switch it; only
// then a strip under the card offers the fake-ads switch and the way into
// the developer tools and the saving of a replay.
void BuildDeveloperTools(engine::GameObject& content, const UiLayout& layout, engine::Text& title,
                         InterfaceObjects& out) {
  // The title must catch presses for the button added to it below to receive any.
  title.SetRaycastTarget(true);
  out.developerModeSpot = &title.gameObject().AddComponent<engine::Button>();
  out.developerModeSpot->SetNavigable(false);  // a secret, not a control
  title.gameObject().AddComponent<DeveloperModeToggle>();

  // The strip hangs on the dialog's content, not on the card, so it can lie outside the card and
  // still show, hide and fade with the dialog. The visibility component sits on this outer object
  // and the card with the tools is its child, so the whole strip is governed from one place.
  engine::GameObject& tools = F::Rect(content, layout);
  tools.AddComponent<DeveloperModeVisibility>();
  engine::GameObject& strip = F::Card(tools, layout["Card"]);
  engine::Toggle& fakeAds = SettingRow(strip, layout["Card"]["FakeAds"], TextKeys::DeveloperFakeAds);
  fakeAds.gameObject().AddComponent<FakeAdsToggle>();
  engine::Button& developer = F::Button(strip, layout["Card"]["DeveloperButton"], TextKeys::DeveloperButton);
  developer.gameObject().AddComponent<DeveloperButton>();
  engine::Button& saveReplay = F::Button(strip, layout["Card"]["SaveReplayButton"], TextKeys::DeveloperSaveReplay);
  saveReplay.gameObject().AddComponent<SaveReplayButton>();
  out.developerTools = &tools;
  out.fakeAdsSwitch = &fakeAds;
  out.developerButton = &developer;
  out.saveReplayButton = &saveReplay;
}

void BuildSettings(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out) {
  const UiLayout layout = look.Screen("settings");
  engine::GameObject* content = nullptr;
  SettingsPanel& panel = LayoutParts::MakePanel<SettingsPanel>(safeArea, "SettingsPanel", look.panels, content);
  engine::Text* title = nullptr;
  // The title's label comes back through the last argument because BuildDeveloperTools needs it;
  // DialogCard fills it whenever the argument is not null, so it can be dereferenced below.
  engine::GameObject& card = DialogCard(*content, layout, TextKeys::SettingsTitle, &title);
  const UiLayout cardLayout = layout["Card"];
  engine::Toggle& music = SettingRow(card, cardLayout["Music"], TextKeys::SettingsMusic);
  engine::Toggle& sound = SettingRow(card, cardLayout["Sound"], TextKeys::SettingsSound);
  engine::Toggle& vibration = SettingRow(card, cardLayout["Vibration"], TextKeys::SettingsVibration);
  // Three switches of the same type, told apart only by position: music, sound, vibration.
  panel.SetToggles(&music, &sound, &vibration);
  out.colorSchemeButton = &ColorSchemeRow(card, cardLayout["ColorScheme"]);
  out.reducedMotionSwitch = &SettingRow(card, cardLayout["ReducedMotion"], TextKeys::SettingsReducedMotion);
  // Reduced motion, like the colour scheme, backup and restore, works through a component of its
  // own and is not passed to the settings panel.
  out.reducedMotionSwitch->gameObject().AddComponent<ReducedMotionToggle>();
  out.backupButton = &F::Button(card, cardLayout["BackupProgressButton"], TextKeys::SettingsBackupButton);
  out.backupButton->gameObject().AddComponent<ProgressBackupButton>();
  out.restoreButton = &F::Button(card, cardLayout["RestoreProgressButton"], TextKeys::SettingsRestoreButton);
  out.restoreButton->gameObject().AddComponent<ProgressRestoreButton>();
  LegalLinks(card, cardLayout);
  BuildDeveloperTools(*content, layout["DeveloperTools"], *title, out);
  engine::Button& back = F::Button(card, cardLayout["BackButton"], TextKeys::BackButton);
  // The game's version, small and muted at the foot of the card.
  engine::GameObject& version = F::Rect(card, cardLayout["Version"]);
  // The label is given the format text, and the display component joins it on the same object to
  // fill in the version.
  F::Label(version, cardLayout["Version"], TextKeys::AppVersionFormat, false);
  version.AddComponent<AppVersionDisplay>();
  back.gameObject().AddComponent<BackToHomeButton>();
  out.settings = &panel;
  out.settingsBackButton = &back;
}

// A star: a pale drawn star, and over it the filled one as the graphic of a
// mask, shown for the stars up to the rating. The stars stand in a row,
// `spacing` apart around the row's centre.
engine::Button& Star(engine::GameObject& row, const UiLayout& layout, int i, int count) {
  const UiLayout star = layout["Star"];
  engine::GameObject& object = F::Rect(row, star);
  // Numbered from zero: a row of five holds Star0 to Star4.
  object.SetName("Star" + std::to_string(i));
  const float spacing = layout.Number("spacing");
  // Centres the row for any count. With five stars and a spacing of 100, i = 0 gives (0 - 2) * 100
  // = -200, i = 2 gives 0 and i = 4 gives 200; with four stars the outer ones would stand at -150
  // and 150. The height is always 0, so the row's own rectangle decides where the stars sit
  // vertically.
  object.GetComponent<engine::UiRect>()->SetAnchoredPosition({(i - (count - 1) * 0.5f) * spacing, 0});
  // The pale star is the button's press area, so it stays a target whether or not the filled one
  // is showing.
  F::Icon(object, star, "star").SetRaycastTarget(true);
  engine::GameObject& filled = F::Fill(object, "Filled");
  F::Icon(filled, star["Filled"], "star");
  // The mask must be on the same object as the filled icon, since it uses that icon as its
  // graphic.
  filled.AddComponent<engine::Mask>();
  return object.AddComponent<engine::Button>();
}

void BuildRate(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out) {
  const UiLayout layout = look.Screen("rate");
  engine::GameObject* content = nullptr;
  RatePanel& rate = LayoutParts::MakePanel<RatePanel>(safeArea, "RatePanel", look.panels, content);
  engine::GameObject& card = DialogCard(*content, layout, TextKeys::RateTitle);
  const UiLayout cardLayout = layout["Card"];
  F::LabelRect(card, cardLayout["Body"], TextKeys::RateBody);
  engine::GameObject& row = F::Rect(card, cardLayout["Stars"]);
  constexpr int kStars = 5;
  // Stars are handed over from left to right, so the panel receives them in the order of the
  // ratings they stand for. The same constant sets the loop and the centring, so changing it keeps
  // the row centred.
  for (int i = 0; i < kStars; ++i) rate.AddStar(&Star(row, cardLayout["Stars"], i, kStars));
  engine::Button& submit = F::Button(card, cardLayout["SubmitButton"], TextKeys::RateSubmitButton);
  engine::Button& later = F::Button(card, cardLayout["LaterButton"], TextKeys::RateLaterButton);
  rate.SetButtons(&submit, &later);
  out.rate = &rate;
  out.rateSubmitButton = &submit;
  out.rateDeclineButton = &later;
}
}  // namespace

// The order of the calls is the stacking order. Backup and restore are opened from the settings
// and must come after them to appear on top; the diagnostics come last so that no dialog covers
// them.
void LayoutParts::BuildDialogs(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out) {
  BuildSettings(safeArea, look, out);
  BuildProgressBackup(safeArea, look, out);
  BuildProgressRestore(safeArea, look, out);
  BuildDeveloperPanel(safeArea, look, out);
  BuildRate(safeArea, look, out);
  BuildPolicy(safeArea, look, out);
  BuildAdDiagnostics(safeArea, look, out);
}

void LayoutParts::BuildTransition(engine::GameObject& canvas, const UiLook& look, InterfaceObjects& out) {
  const UiLayout layout = look.Screen("transition");
  engine::GameObject* content = nullptr;
  // Takes the whole canvas as its parent, not the safe area, so the cover also hides the strips
  // beside a notch.
  out.transition = &MakePanel<LevelTransitionPanel>(canvas, "LevelTransitionPanel", look.panels, content);
  // The cover is drawn on the content object itself, so the number added below as its child
  // appears over it, and both follow the panel's canvas group together.
  F::Shape(*content, layout["Cover"], engine::ImageShape::Rectangle);
  engine::GameObject& number = F::Rect(*content, layout["LevelNumber"]);
  F::Label(number, layout["LevelNumber"], TextKeys::LevelIndexFormat, false);
  number.AddComponent<LevelIndexDisplay>();
}
