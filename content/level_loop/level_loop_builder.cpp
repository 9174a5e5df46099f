#include "content/level_loop/level_loop_builder.hpp"

#include <cstdio>
#include <memory>

#include "content/level_loop/level_loop_settings.hpp"
#include "content/level_loop/sandbox_ad_screen.hpp"
#include "content/low_poly_model.hpp"
#include "content/model_visuals.hpp"
#include "economy/rewards/collectible_reward_subpanel.hpp"
#include "economy/rewards/currency_reward_subpanel.hpp"
#include "economy/preview_image.hpp"
#include "economy/rewards/reward_panel.hpp"
#include "economy/rewards/reward_progress_bar.hpp"
#include "economy/summary/level_summary_panel.hpp"
#include "engine/camera/post_process_volume.hpp"
#include "engine/ui/slider.hpp"
#include "localization/text_keys.hpp"
#include "scoring/revive/crash_resolver.hpp"
#include "scoring/revive/revive_panel.hpp"
#include "services/ads/ads_messages.hpp"
#include "services/ads/fake_ad_button.hpp"
#include "services/ads/fake_ad_panel.hpp"
#include "services/ads/rewarded_ad_service.hpp"
#include "ui/counters/counter.hpp"
#include "ui/layout/layout_parts.hpp"
#include "ui/panels/ui_shake_animation.hpp"

using engine::GameObject;
using engine::Vec2;
namespace F = UiFactory;

namespace {
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};
constexpr engine::Color kAdBackdrop{0.08f, 0.09f, 0.16f, 1};
constexpr engine::Color kAdPicture{0.98f, 0.45f, 0.36f, 1};
constexpr engine::Color kBarTrack{0.86f, 0.88f, 0.93f, 1};

std::unique_ptr<GameObject>& MarkerTemplate() {
  static std::unique_ptr<GameObject> marker;
  return marker;
}

// A dark scorch disc laid flat on the road under a crash.
const GameObject* CrashMarkerTemplate() {
  std::unique_ptr<GameObject>& marker = MarkerTemplate();
  if (!marker) {
    marker = std::make_unique<GameObject>("CrashMarker");
    ModelDescription model;
    model.slotColors = {{0.12f, 0.11f, 0.12f, 0.85f}};
    model.parts = {{ModelPart::Shape::Disc, {0, 0.02f, 0}, {5.5f, 0.02f, 5.5f}, 0}};
    content::AttachModel(*marker, std::move(model), {engine::ShaderKind::Transparent, false});
  }
  return marker.get();
}

GameObject& Card(GameObject& content, float height, std::string_view titleKey) {
  LayoutParts::Dim(content);
  GameObject& card = F::Card(content, "Card", kCenter, {0, 0}, {900, height}, UiStyle::Card);
  F::Label(F::Rect(card, "Title", kTop, {0, -110}, {780, 120}), titleKey, UiStyle::TitleSize, UiStyle::CardText);
  return card;
}

// A button inside a group of its own, so a panel can hold it back from input
// while it animates in.
engine::Button& GroupedButton(GameObject& parent, const char* name, float y, Vec2 size, engine::Color color,
                              std::string_view key, float fontSize, engine::CanvasGroup*& group) {
  GameObject& holder = F::Rect(parent, std::string(name) + "Group", kBottom, {0, y}, size);
  group = &holder.AddComponent<engine::CanvasGroup>();
  return F::Button(holder, name, kCenter, {0, 0}, size, color, key, fontSize);
}

// A coin and an animated number beside it, counting in `formatKey`.
Counter& CoinCounter(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, std::string_view formatKey,
                     float fontSize) {
  GameObject& row = F::Rect(parent, name, anchor, position, {520, 150});
  F::Icon(F::Rect(row, "Coin", {0, 0.5f}, {80, 0}, {120, 120}), "coin", UiStyle::Gold);
  F::Label(F::Rect(row, "Number", kCenter, {60, 0}, {380, 150}), formatKey, fontSize, UiStyle::CardText, true, false);
  return row.AddComponent<Counter>();
}

void BuildRevive(GameObject& safeArea, const PanelSettingsTable& settings, LevelLoopObjects& out) {
  GameObject* content = nullptr;
  RevivePanel& panel = LayoutParts::MakePanel<RevivePanel>(safeArea, "RevivePanel", settings, content);
  GameObject& card = Card(*content, 900, TextKeys::ReviveTitle);
  F::Icon(F::Rect(card, "Car", kCenter, {0, 110}, {220, 220}), "car", UiStyle::Warm);
  GameObject& buttons = F::Fill(card, "Buttons");
  engine::CanvasGroup& group = buttons.AddComponent<engine::CanvasGroup>();
  engine::Button& revive =
      F::Button(buttons, "ReviveButton", kBottom, {0, 290}, {640, 170}, UiStyle::Play, TextKeys::ReviveButton, 70);
  F::Icon(F::Rect(revive.gameObject(), "Video", {0, 0.5f}, {80, 0}, {80, 80}), "play", UiStyle::Light);
  engine::Button& decline = F::Button(buttons, "DeclineReviveButton", kBottom, {0, 120}, {420, 110}, UiStyle::Muted,
                                      TextKeys::ReviveDeclineButton, 44);
  panel.SetReviveButton(&revive);
  panel.SetDeclineReviveButton(&decline);
  panel.SetButtonGroup(&group);
  out.revive = &panel;
  out.reviveButton = &revive;
  out.declineReviveButton = &decline;
}

void RewardBar(GameObject& card) {
  GameObject& bar = F::Rect(card, "RewardProgress", kCenter, {0, -60}, {680, 56});
  F::Shape(bar, kBarTrack, engine::ImageShape::RoundedRectangle, 28).SetRaycastTarget(false);
  GameObject& fill = F::Fill(F::Fill(bar, "FillArea", 7), "Fill");
  F::Shape(fill, UiStyle::Warm, engine::ImageShape::RoundedRectangle, 21).SetRaycastTarget(false);
  F::Icon(F::Rect(bar, "Gift", {1, 0.5f}, {30, 0}, {110, 110}), "star", UiStyle::Gold);
  engine::Slider& slider = bar.AddComponent<engine::Slider>();
  slider.SetInteractable(false);
  slider.SetRange(0, 100);
  slider.SetFillRect(fill.GetComponent<engine::UiRect>());
  RewardProgressBar& progress = bar.AddComponent<RewardProgressBar>();
  progress.SetShakeAnimation(&bar.AddComponent<UIShakeAnimation>());
}

void BuildSummary(GameObject& safeArea, const PanelSettingsTable& settings, const LevelLoopSettings& tuning,
                  LevelLoopObjects& out) {
  GameObject* content = nullptr;
  LevelSummaryPanel& panel = LayoutParts::MakePanel<LevelSummaryPanel>(safeArea, "LevelSummaryPanel", settings, content);
  GameObject& card = Card(*content, 1120, TextKeys::SummaryCurrencyEarnedLabel);
  Counter& coins = CoinCounter(card, "Currency", kCenter, {0, 150}, TextKeys::SummaryCurrencyFormat, 110);
  RewardBar(card);
  engine::CanvasGroup *multiplyGroup = nullptr, *declineGroup = nullptr;
  engine::Button& multiply = GroupedButton(card, "MultiplyCurrencyButton", 300, {640, 170}, UiStyle::Play,
                                           TextKeys::SummaryDoubleButton, 70, multiplyGroup);
  F::Icon(F::Rect(multiply.gameObject(), "Video", {0, 0.5f}, {80, 0}, {80, 80}), "play", UiStyle::Light);
  engine::Button& decline = GroupedButton(card, "DeclineCurrencyButton", 120, {420, 110}, UiStyle::Muted,
                                          TextKeys::SummaryContinueButton, 44, declineGroup);
  panel.SetMultiplyCurrencyButton(multiplyGroup, &multiply);
  panel.SetDeclineCurrencyButton(declineGroup, &decline);
  panel.SetCurrencyCounter(&coins);
  panel.SetCurrencyAnimation(&coins.gameObject().AddComponent<UIShakeAnimation>());
  panel.SetScoreToCurrencyMultiplier(tuning.scoreToCurrencyMultiplier);
  panel.SetScoreToRewardProgressMultiplierCurve(tuning.scoreToRewardProgressMultiplier);
  out.summary = &panel;
  out.multiplyCurrencyButton = &multiply;
  out.declineCurrencyButton = &decline;
}

void BuildRewardChoices(GameObject& card, const PanelSettingsTable& settings, const LevelLoopSettings& tuning,
                        RewardPanel& panel) {
  GameObject* carContent = nullptr;
  auto& car = LayoutParts::MakePanel<CollectibleRewardSubpanel>(card, "CarReward", settings, carContent);
  F::Label(F::Rect(*carContent, "Title", kTop, {0, -110}, {780, 120}), TextKeys::RewardNewCarTitle,
           UiStyle::TitleSize, UiStyle::CardText);
  // The offered car's own picture, in the shape the pictures are made.
  GameObject& preview = F::Rect(*carContent, "Preview", kCenter, {0, 120}, {630, 420});
  F::Icon(preview, "car", UiStyle::Accent);
  car.SetPreviewImage(&preview.AddComponent<PreviewImage>());

  GameObject* coinContent = nullptr;
  auto& coins = LayoutParts::MakePanel<CurrencyRewardSubpanel>(card, "CurrencyReward", settings, coinContent);
  F::Label(F::Rect(*coinContent, "Title", kTop, {0, -110}, {780, 120}), TextKeys::RewardCurrencyTitle,
           UiStyle::TitleSize, UiStyle::CardText);
  Counter& counter = CoinCounter(*coinContent, "Currency", kCenter, {0, 120}, TextKeys::RewardCurrencyFormat, 110);
  coins.SetCurrencyCounter(&counter);
  coins.SetCurrencyAnimation(&counter.gameObject().AddComponent<UIShakeAnimation>());
  coins.SetCurrencyRewardCount(tuning.currencyRewardCount);
  panel.SetSubpanels({&car, &coins});
}

void BuildReward(GameObject& safeArea, const PanelSettingsTable& settings, const LevelLoopSettings& tuning,
                 LevelLoopObjects& out) {
  GameObject* content = nullptr;
  RewardPanel& panel = LayoutParts::MakePanel<RewardPanel>(safeArea, "RewardPanel", settings, content);
  LayoutParts::Dim(*content);
  GameObject& card = F::Card(*content, "Card", kCenter, {0, 0}, {900, 1200}, UiStyle::Card);
  BuildRewardChoices(card, settings, tuning, panel);
  GameObject& locked = F::Rect(card, "SubtitleLocked", kCenter, {0, -140}, {780, 100});
  GameObject& unlocked = F::Rect(card, "SubtitleUnlocked", kCenter, {0, -140}, {780, 100});
  panel.SetSubtitles(&F::Label(locked, TextKeys::RewardSubtitleLocked, UiStyle::BodySize, UiStyle::SoftText, false),
                     &F::Label(unlocked, TextKeys::RewardSubtitleUnlocked, UiStyle::BodySize, UiStyle::Play));
  engine::CanvasGroup *claimGroup = nullptr, *declineGroup = nullptr;
  engine::Button& claim = GroupedButton(card, "ClaimRewardButton", 300, {640, 170}, UiStyle::Play,
                                        TextKeys::RewardClaimButton, 70, claimGroup);
  F::Icon(F::Rect(claim.gameObject(), "Video", {0, 0.5f}, {80, 0}, {80, 80}), "play", UiStyle::Light);
  engine::Button& decline = GroupedButton(card, "DeclineRewardButton", 120, {420, 110}, UiStyle::Muted,
                                          TextKeys::RewardLoseButton, 44, declineGroup);
  panel.SetClaimRewardButton(claimGroup, &claim);
  panel.SetDeclineRewardButton(declineGroup, &decline);
  out.reward = &panel;
  out.claimRewardButton = &claim;
  out.declineRewardButton = &decline;
}

void BuildToast(GameObject& safeArea, const PanelSettingsTable& settings, const LevelLoopSettings& tuning,
                LevelLoopObjects& out) {
  GameObject& holder = F::Rect(safeArea, "AdsMessages", kBottom, {0, 700}, {900, 150});
  GameObject& chip = F::Fill(holder, "Content");
  engine::CanvasGroup& group = chip.AddComponent<engine::CanvasGroup>();
  F::Shape(chip, UiStyle::Chip, engine::ImageShape::RoundedRectangle, 60).SetRaycastTarget(false);
  GameObject& notReady = F::Fill(chip, "NotReady", 20);
  F::Label(notReady, TextKeys::AdsNotReadyMessage, UiStyle::BodySize, UiStyle::Light, true);
  GameObject& noConnection = F::Fill(chip, "NoConnection", 20);
  F::Label(noConnection, TextKeys::AdsNoConnectionMessage, UiStyle::BodySize, UiStyle::Light, true);
  AdsMessages& messages = holder.AddComponent<AdsMessages>();
  messages.SetContent(&group);
  settings.For("AdsMessages").ApplyTo(messages);
  // The toast's whole time on screen: its pop in and its pop out.
  messages.SetAnimationDuration(tuning.toastSeconds / 2);
  messages.SetNotReadyMessage(&notReady);
  messages.SetNoConnectionMessage(&noConnection);
  out.adsMessages = &messages;
}

// The developer mode's fake ad: one button per answer an ad network can give.
void BuildFakeAd(GameObject& safeArea, const PanelSettingsTable& settings, LevelLoopObjects& out) {
  GameObject* content = nullptr;
  FakeAdPanel& panel = LayoutParts::MakePanel<FakeAdPanel>(safeArea, "FakeAdPanel", settings, content);
  LayoutParts::Dim(*content);
  GameObject& card = F::Card(*content, "RewardedAd", kCenter, {0, 0}, {900, 880}, UiStyle::Card);
  F::Label(F::Rect(card, "Title", kTop, {0, -110}, {780, 120}), TextKeys::DeveloperFakeAdTitle, UiStyle::TitleSize,
           UiStyle::CardText);
  struct Answer {
    const char* name;
    std::string_view key;
    AdResult result;
    engine::Color color;
  };
  const Answer answers[] = {{"Watched", TextKeys::DeveloperFakeAdWatched, AdResult::Watched, UiStyle::Play},
                            {"Skipped", TextKeys::DeveloperFakeAdSkipped, AdResult::Skipped, UiStyle::Accent},
                            {"NotReady", TextKeys::DeveloperFakeAdNotReady, AdResult::NotReady, UiStyle::Warm},
                            {"NoConnection", TextKeys::DeveloperFakeAdNoConnection, AdResult::NoConnection,
                             UiStyle::Muted}};
  float y = 560;
  for (const Answer& a : answers) {
    const engine::Color caption = a.result == AdResult::NoConnection ? UiStyle::CardText : UiStyle::Light;
    engine::Button& b = F::Button(card, a.name, kBottom, {0, y}, {640, 130}, a.color, a.key, 50, caption);
    b.gameObject().AddComponent<FakeAdButton>(AdType::Rewarded, a.result);
    if (a.result == AdResult::Watched) out.fakeAdWatchedButton = &b;
    y -= 150;
  }
  panel.SetRewardedAd(&card);
  out.fakeAd = &panel;
}

void BuildAdScreen(GameObject& canvas, LevelLoopObjects& out) {
  GameObject& holder = F::Fill(canvas, "SandboxAd");
  GameObject& content = F::Fill(holder, "Content");
  F::Shape(content, kAdBackdrop, engine::ImageShape::Rectangle);  // swallows every press behind the ad
  GameObject& safe = LayoutParts::SafeAreaOf(content);
  GameObject& picture = F::Card(safe, "Picture", kCenter, {0, 80}, {860, 1100}, kAdPicture);
  F::Icon(F::Rect(picture, "Car", kCenter, {0, -60}, {580, 580}), "car", UiStyle::Light);
  F::Label(F::Rect(picture, "Title", kTop, {0, -120}, {760, 130}), TextKeys::SandboxAdTitle, UiStyle::TitleSize,
           UiStyle::Light);
  GameObject& countdown = F::Rect(safe, "Countdown", kBottom, {0, 260}, {860, 120});
  engine::Text& countdownText = F::Label(countdown, "", 64, UiStyle::Light, true, false);
  engine::Button& close = F::IconButton(safe, "CloseButton", {1, 1}, {-110, -110}, 130, UiStyle::Light, "close",
                                        UiStyle::CardText);
  SandboxAdScreen& screen = holder.AddComponent<SandboxAdScreen>();
  screen.SetContent(&content);
  screen.SetCountdown(&countdownText);
  screen.SetCloseButton(&close);
  out.adScreen = &screen;
  out.adCloseButton = &close;
}

void BuildCrash(engine::Scene& scene, LevelLoopObjects& out) {
  GameObject& object = scene.CreateObject("CrashResolver");
  object.AddComponent<engine::PostProcessVolume>(engine::PostProcessEffect::CrashVignette);
  CrashResolver& resolver = object.AddComponent<CrashResolver>();
  resolver.SetCrashMarkerTemplate(CrashMarkerTemplate());
  out.crashResolver = &resolver;
}
}  // namespace

LevelLoopObjects BuildLevelLoop(engine::Scene& scene) {
  LevelLoopObjects out;
  LevelLoopSettings tuning;
  if (const std::string problems = tuning.Load(); !problems.empty())
    std::fprintf(stderr, "lanecode: level loop settings:\n%s", problems.c_str());
  PanelSettingsTable settings;
  settings.Load();
  BuildCrash(scene, out);

  // Over the screens' canvas (sort order 10): these panels hide before the
  // transition cover rises, so it is never hidden behind them.
  GameObject& root = LayoutParts::Canvas(scene, "LevelLoopInterface", 20);
  GameObject& safeArea = LayoutParts::SafeAreaOf(root);
  BuildRevive(safeArea, settings, out);
  BuildSummary(safeArea, settings, tuning, out);
  BuildReward(safeArea, settings, tuning, out);
  BuildToast(safeArea, settings, tuning, out);
  BuildFakeAd(safeArea, settings, out);

  GameObject& adRoot = LayoutParts::Canvas(scene, "SandboxAdInterface", 40);
  BuildAdScreen(adRoot, out);
  GameObject& service = scene.CreateObject("RewardedAdService");
  service.SetActive(false);
  out.adService = &service.AddComponent<RewardedAdService>();
  out.adScreen->SetService(out.adService);

  service.SetActive(true);
  root.SetActive(true);
  adRoot.SetActive(true);
  return out;
}

void ReleaseLevelLoopTemplates() { MarkerTemplate().reset(); }
