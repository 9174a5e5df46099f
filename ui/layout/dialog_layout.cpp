#include "devtools/app_version_display.hpp"
#include "devtools/developer_button.hpp"
#include "devtools/developer_mode_toggle.hpp"
#include "devtools/developer_mode_visibility.hpp"
#include "engine/ui/mask.hpp"
#include "localization/text_keys.hpp"
#include "services/ads/fake_ads_toggle.hpp"
#include "ui/counters/level_index_display.hpp"
#include "ui/layout/interface_builder.hpp"
#include "ui/layout/layout_parts.hpp"
#include "ui/screens/back_to_home_button.hpp"
#include "ui/screens/level_transition_panel.hpp"
#include "ui/screens/link_button.hpp"
#include "ui/screens/policy_panel.hpp"
#include "ui/screens/rate_panel.hpp"
#include "ui/screens/settings_panel.hpp"

using engine::Vec2;
namespace F = UiFactory;

namespace {
constexpr Vec2 kCenter{0.5f, 0.5f};
using LayoutParts::DialogCard;

// The two small text links to the privacy policy and the terms.
void LegalLinks(engine::GameObject& card, float y) {
  engine::Button& policy = F::Button(card, "PolicyLink", {0.5f, 0}, {-195, y}, {370, 90}, UiStyle::Muted,
                                     TextKeys::PrivacyPolicyButton, 34, UiStyle::CardText);
  policy.gameObject().AddComponent<PolicyButton>();
  engine::Button& terms =
      F::Button(card, "TermsLink", {0.5f, 0}, {195, y}, {370, 90}, UiStyle::Muted, TextKeys::TermsButton, 34,
                UiStyle::CardText);
  terms.gameObject().AddComponent<TermsButton>();
}

void SettingRow(engine::GameObject& card, const char* name, float y, std::string_view key, engine::Toggle*& toggle) {
  engine::GameObject& row = F::Rect(card, name, {0.5f, 1}, {0, y}, {760, 120});
  F::Label(F::Rect(row, "Label", {0, 0.5f}, {250, 0}, {500, 110}), key, 54, UiStyle::CardText)
      .SetAlignment(engine::TextAlignment::MiddleLeft);
  toggle = &F::Switch(row, "Switch", {1, 0.5f}, {-90, 0});
}

void BuildPolicy(engine::GameObject& safeArea, const PanelSettingsTable& settings, InterfaceObjects& out) {
  engine::GameObject* content = nullptr;
  PolicyPanel& policy = LayoutParts::MakePanel<PolicyPanel>(safeArea, "PolicyPanel", settings, content);
  engine::GameObject& card = DialogCard(*content, 1080, TextKeys::PolicyTitle);
  engine::GameObject& body = F::Rect(card, "Body", kCenter, {0, 120}, {780, 440});
  F::Label(body, TextKeys::PolicyBody, UiStyle::BodySize, UiStyle::SoftText, false);
  LegalLinks(card, 330);
  engine::Button& accept = F::Button(card, "AcceptButton", {0.5f, 0}, {0, 150}, {640, 160}, UiStyle::Play,
                                     TextKeys::PolicyAcceptButton);
  policy.SetAcceptButton(&accept);
  out.policy = &policy;
  out.acceptButton = &accept;
}

// Developer mode: seven quick taps on the settings title switch it; only
// then a strip under the card offers the fake-ads switch and the way into
// the developer tools.
void BuildDeveloperTools(engine::GameObject& content, engine::Text& title, InterfaceObjects& out) {
  title.SetRaycastTarget(true);
  out.developerModeSpot = &title.gameObject().AddComponent<engine::Button>();
  title.gameObject().AddComponent<DeveloperModeToggle>();

  engine::GameObject& tools = F::Rect(content, "DeveloperTools", kCenter, {0, -745}, {900, 310});
  tools.AddComponent<DeveloperModeVisibility>();
  engine::GameObject& strip = F::Card(tools, "Card", kCenter, {0, 0}, {900, 310}, UiStyle::Card);
  engine::Toggle* fakeAds = nullptr;
  SettingRow(strip, "FakeAds", -85, TextKeys::DeveloperFakeAds, fakeAds);
  fakeAds->gameObject().AddComponent<FakeAdsToggle>();
  engine::Button& developer = F::Button(strip, "DeveloperButton", {0.5f, 0}, {0, 85}, {760, 120}, UiStyle::Muted,
                                        TextKeys::DeveloperButton, 50, UiStyle::CardText);
  developer.gameObject().AddComponent<DeveloperButton>();
  out.developerTools = &tools;
  out.fakeAdsSwitch = fakeAds;
  out.developerButton = &developer;
}

// The game's version, small and muted at the foot of the card.
void VersionLabel(engine::GameObject& card) {
  engine::GameObject& version = F::Rect(card, "Version", {0.5f, 0}, {0, 42}, {600, 50});
  F::Label(version, TextKeys::AppVersionFormat, 30, UiStyle::SoftText, false, false);
  version.AddComponent<AppVersionDisplay>();
}

void BuildSettings(engine::GameObject& safeArea, const PanelSettingsTable& settings, InterfaceObjects& out) {
  engine::GameObject* content = nullptr;
  SettingsPanel& panel = LayoutParts::MakePanel<SettingsPanel>(safeArea, "SettingsPanel", settings, content);
  engine::Text* title = nullptr;
  engine::GameObject& card = DialogCard(*content, 1100, TextKeys::SettingsTitle, &title);
  engine::Toggle *music = nullptr, *sound = nullptr, *vibration = nullptr;
  SettingRow(card, "Music", -290, TextKeys::SettingsMusic, music);
  SettingRow(card, "Sound", -430, TextKeys::SettingsSound, sound);
  SettingRow(card, "Vibration", -570, TextKeys::SettingsVibration, vibration);
  panel.SetToggles(music, sound, vibration);
  LegalLinks(card, 350);
  BuildDeveloperTools(*content, *title, out);
  engine::Button& back =
      F::Button(card, "BackButton", {0.5f, 0}, {0, 170}, {520, 140}, UiStyle::Accent, TextKeys::BackButton);
  VersionLabel(card);
  back.gameObject().AddComponent<BackToHomeButton>();
  out.settings = &panel;
  out.settingsBackButton = &back;
}

// A star: a pale drawn star, and over it the filled one as the graphic of a
// mask, shown for the stars up to the rating.
engine::Button& Star(engine::GameObject& row, int i) {
  engine::GameObject& star = F::Rect(row, "Star" + std::to_string(i), {0.5f, 0.5f}, {(i - 2) * 150.0f, 0}, {140, 140});
  F::Icon(star, "star", UiStyle::Muted).SetRaycastTarget(true);
  engine::GameObject& filled = F::Fill(star, "Filled");
  F::Icon(filled, "star", UiStyle::Gold);
  filled.AddComponent<engine::Mask>();
  return star.AddComponent<engine::Button>();
}

void BuildRate(engine::GameObject& safeArea, const PanelSettingsTable& settings, InterfaceObjects& out) {
  engine::GameObject* content = nullptr;
  RatePanel& rate = LayoutParts::MakePanel<RatePanel>(safeArea, "RatePanel", settings, content);
  engine::GameObject& card = DialogCard(*content, 960, TextKeys::RateTitle);
  F::Label(F::Rect(card, "Body", {0.5f, 1}, {0, -280}, {780, 180}), TextKeys::RateBody, UiStyle::BodySize,
           UiStyle::SoftText, false);
  engine::GameObject& row = F::Rect(card, "Stars", kCenter, {0, 20}, {760, 160});
  for (int i = 0; i < 5; ++i) rate.AddStar(&Star(row, i));
  engine::Button& submit = F::Button(card, "SubmitButton", {0.5f, 0}, {0, 290}, {600, 150}, UiStyle::Play,
                                     TextKeys::RateSubmitButton);
  engine::Button& later = F::Button(card, "LaterButton", {0.5f, 0}, {0, 120}, {420, 110}, UiStyle::Muted,
                                    TextKeys::RateLaterButton, 40, UiStyle::CardText);
  rate.SetButtons(&submit, &later);
  out.rate = &rate;
  out.rateSubmitButton = &submit;
  out.rateDeclineButton = &later;
}
}  // namespace

engine::GameObject& LayoutParts::DialogCard(engine::GameObject& content, float height, std::string_view titleKey,
                                            engine::Text** titleLabel) {
  Dim(content);
  engine::GameObject& card = F::Card(content, "Card", kCenter, {0, 0}, {900, height}, UiStyle::Card);
  engine::GameObject& title = F::Rect(card, "Title", {0.5f, 1}, {0, -110}, {780, 120});
  engine::Text& label = F::Label(title, titleKey, UiStyle::TitleSize, UiStyle::CardText);
  if (titleLabel) *titleLabel = &label;
  return card;
}

void LayoutParts::BuildDialogs(engine::GameObject& safeArea, const PanelSettingsTable& settings,
                               InterfaceObjects& out) {
  BuildSettings(safeArea, settings, out);
  BuildDeveloperPanel(safeArea, settings, out);
  BuildRate(safeArea, settings, out);
  BuildPolicy(safeArea, settings, out);
  BuildAdDiagnostics(safeArea, out);
}

void LayoutParts::BuildTransition(engine::GameObject& canvas, const PanelSettingsTable& settings,
                                  InterfaceObjects& out) {
  engine::GameObject* content = nullptr;
  out.transition = &MakePanel<LevelTransitionPanel>(canvas, "LevelTransitionPanel", settings, content);
  F::Shape(*content, UiStyle::Cover, engine::ImageShape::Rectangle);
  engine::GameObject& number = F::Rect(*content, "LevelNumber", kCenter, {0, 0}, {900, 200});
  F::Label(number, TextKeys::LevelIndexFormat, 130, UiStyle::Light, true, false);
  number.AddComponent<LevelIndexDisplay>();
}
