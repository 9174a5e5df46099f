/*
 * Builds the screens around the end of a run: the revive offer, the level summary, the reward
 * offer, the ad toast, the fake ad and the sandbox ad, with the crash resolver and the rewarded ad
 * service. BuildLevelLoop loads the tuning and the look, calls a builder for each screen and
 * activates the roots last. The builders read their layout, hand the widgets to a panel component
 * and record pointers in the shared LevelLoopObjects. Templates for coins and the crash marker
 * live outside the scene until ReleaseLevelLoopTemplates drops them.
 */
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
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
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
#include "ui/panels/ui_particle_jump_animation.hpp"
#include "ui/panels/ui_shake_animation.hpp"

using engine::GameObject;
namespace F = UiFactory;

namespace {
// Holds the crash marker, empty until CrashMarkerTemplate fills it. Returning a reference to the
// owning pointer lets the same function serve for filling, reading and clearing it.
std::unique_ptr<GameObject>& MarkerTemplate() {
  static std::unique_ptr<GameObject> marker;
  return marker;
}

// The holder of the flying coins' templates (outside any scene).
std::unique_ptr<GameObject>& ParticleTemplates() {
  static std::unique_ptr<GameObject> holder;
  return holder;
}

// Coins that fly from `source` to `destination` over the rest of `parent`
// (built last, so they draw on top), landing with a light tap each.
UIParticleJumpAnimation& CoinFlight(GameObject& parent, const UiLayout& layout, GameObject& source,
                                    GameObject& destination) {
  std::unique_ptr<GameObject>& holder = ParticleTemplates();
  // The holder is made once and reused, but each call adds one more coin to it, since every flight
  // has a layout entry of its own for the coin.
  if (!holder) {
    holder = std::make_unique<GameObject>("Particles");
    holder->AddComponent<engine::UiRect>();
  }
  F::IconRect(*holder, layout["Coin"], "coin");
  // IconRect has just appended the coin, so it is the last child: with one coin there before,
  // ChildCount() is now 2 and index 1 is taken. Adding anything else to the holder in between
  // would give the flight the wrong template.
  const GameObject& coin = holder->Child(holder->ChildCount() - 1);
  GameObject& flight = F::Fill(parent, layout.Name());
  UIParticleJumpAnimation& jump = flight.AddComponent<UIParticleJumpAnimation>();
  jump.SetParticleTemplate(&coin);
  jump.SetSource(&source);
  jump.SetDestination(&destination);
  // The cast cuts off a fraction instead of rounding: 5.8 in the layout gives 5 coins.
  jump.SetParticleCount(static_cast<int>(layout.Number("particleCount", 5)));
  jump.SetInterval(layout.Number("interval", 0.1f));
  jump.SetDuration(layout.Number("duration", 0.5f));
  jump.SetRescale(layout.Number("rescale", 2));
  jump.SetJumpMultiplier(layout.Number("jumpMultiplier", 0.25f));
  jump.SetVibrationsEnabled(layout.Flag("vibrationsEnabled", false));
  return jump;
}

// The bar's wobble while it is full.
UIShakeAnimation& Wobble(GameObject& object, const UiLayout& layout) {
  UIShakeAnimation& shake = object.AddComponent<UIShakeAnimation>();
  // No fallback is passed here, unlike in CoinFlight, so the bar's layout entry is expected to
  // carry both wobble values.
  shake.SetSpeed(layout.Number("wobbleSpeed"));
  shake.SetLimit(layout.Number("wobbleLimit"));
  return shake;
}

// A dark scorch disc laid flat on the road under a crash.
const GameObject* CrashMarkerTemplate() {
  std::unique_ptr<GameObject>& marker = MarkerTemplate();
  // Built on the first call only. Later calls return the same object until it is released, so
  // scenes built one after another share it.
  if (!marker) {
    marker = std::make_unique<GameObject>("CrashMarker");
    marker->ReserveChildren(8);  // the crashed cars are moved under it
    ModelDescription model;
    model.slotColors = {{0.12f, 0.11f, 0.12f, 0.85f}};
    model.parts = {{ModelPart::Shape::Disc, {0, 0.02f, 0}, {5.5f, 0.02f, 5.5f}, 0}};
    // The colour has an alpha of 0.85, so the disc needs the transparent shader for the road to
    // show through. `model` is moved from here and must not be read afterwards.
    content::AttachModel(*marker, std::move(model), {engine::ShaderKind::Transparent, false});
  }
  return marker.get();
}

// Takes the layout of the whole screen, not its "Card" entry. The reward and fake ad screens call
// F::Card with the card's own entry instead.
GameObject& Card(GameObject& content, const UiLayout& layout, std::string_view titleKey) {
  return LayoutParts::DialogCard(content, layout, titleKey);
}

// A button inside a group of its own ("<name>Group"), so a panel can hold
// it back from input while it animates in.
engine::Button& GroupedButton(GameObject& parent, const UiLayout& layout, const std::string& name, std::string_view key,
                              engine::CanvasGroup*& group) {
  // The layout nests the button in an entry with "Group" added to its name: "ClaimRewardButton" is
  // found at "ClaimRewardButtonGroup", then "ClaimRewardButton". Callers that need the button's
  // entry again, as for its video badge, have to follow the same path.
  const UiLayout holderLayout = layout[name + "Group"];
  GameObject& holder = F::Rect(parent, holderLayout);
  group = &holder.AddComponent<engine::CanvasGroup>();
  return F::Button(holder, holderLayout[name], key);
}

// A video badge on an ad button.
void VideoBadge(engine::Button& button, const UiLayout& entry) {
  // `entry` must be the button's own layout entry, not its group's, because "Video" is looked up
  // directly inside it.
  F::IconRect(button.gameObject(), entry["Video"], "play");
}

// A coin and an animated number beside it, counting in `formatKey`.
Counter& CoinCounter(GameObject& parent, const UiLayout& layout, std::string_view formatKey) {
  GameObject& row = F::Rect(parent, layout);
  // This child has to be found under the name "Coin": the summary and reward builders look it up
  // with FindChild and dereference the result to start the coin flight there.
  F::IconRect(row, layout["Coin"], "coin");
  F::LabelRect(row, layout["Number"], formatKey, false);
  return row.AddComponent<Counter>();
}

void BuildRevive(GameObject& safeArea, const UiLook& look, LevelLoopObjects& out) {
  const UiLayout layout = look.Screen("revive");
  GameObject* content = nullptr;
  // MakePanel points `content` at the object the panel's widgets go under. It is null before this
  // call, so the card can be built only afterwards.
  RevivePanel& panel = LayoutParts::MakePanel<RevivePanel>(safeArea, "RevivePanel", look.panels, content);
  GameObject& card = Card(*content, layout, TextKeys::ReviveTitle);
  const UiLayout cardLayout = layout["Card"];
  F::IconRect(card, cardLayout["Car"], "car");
  GameObject& buttons = F::Fill(card, "Buttons");
  // One group holds both buttons, so the panel treats them together. The summary and reward
  // screens give each button a group of its own instead.
  engine::CanvasGroup& group = buttons.AddComponent<engine::CanvasGroup>();
  const UiLayout buttonsLayout = cardLayout["Buttons"];
  engine::Button& revive = F::Button(buttons, buttonsLayout["ReviveButton"], TextKeys::ReviveButton);
  VideoBadge(revive, buttonsLayout["ReviveButton"]);
  engine::Button& decline = F::Button(buttons, buttonsLayout["DeclineReviveButton"], TextKeys::ReviveDeclineButton);
  panel.SetReviveButton(&revive);
  panel.SetDeclineReviveButton(&decline);
  panel.SetButtonGroup(&group);
  out.revive = &panel;
  out.reviveButton = &revive;
  out.declineReviveButton = &decline;
}

// The bar is for display only: its shapes take no raycasts and its slider is not interactable, so
// a player can't drag the progress.
void RewardBar(GameObject& card, const UiLayout& layout) {
  GameObject& bar = F::Rect(card, layout);
  F::Shape(bar, layout).SetRaycastTarget(false);
  // The fill is nested in an area with its own layout entry, so the gap between the bar's edge and
  // its fill can be tuned in the layout.
  GameObject& fill = F::Fill(F::Fill(bar, layout["FillArea"]), "Fill");
  F::Shape(fill, layout["FillArea"]["Fill"]).SetRaycastTarget(false);
  F::IconRect(bar, layout["Gift"], "gift");
  engine::Slider& slider = bar.AddComponent<engine::Slider>();
  slider.SetInteractable(false);
  // Progress is counted in percent: on this range a value of 25 is a quarter of the bar.
  slider.SetRange(0, 100);
  slider.SetFillRect(fill.GetComponent<engine::UiRect>());
  RewardProgressBar& progress = bar.AddComponent<RewardProgressBar>();
  // The shake sits on the bar's own object, so the frame, the fill and the gift wobble together.
  progress.SetShakeAnimation(&Wobble(bar, layout));
}

// Fills the card first, then adds the wallet and the coin flight beside it, so the coins draw over
// the card on their way. `tuning` supplies the multiplier and the curve by which the panel turns
// score into coins and reward progress.
void BuildSummary(GameObject& safeArea, const UiLook& look, const LevelLoopSettings& tuning, LevelLoopObjects& out) {
  const UiLayout layout = look.Screen("summary");
  GameObject* content = nullptr;
  LevelSummaryPanel& panel =
      LayoutParts::MakePanel<LevelSummaryPanel>(safeArea, "LevelSummaryPanel", look.panels, content);
  GameObject& card = Card(*content, layout, TextKeys::LevelCompleteTitle);
  const UiLayout cardLayout = layout["Card"];
  F::LabelRect(card, cardLayout["CoinsLabel"], TextKeys::SummaryCurrencyEarnedLabel);
  Counter& coins = CoinCounter(card, cardLayout["Currency"], TextKeys::SummaryCurrencyFormat);
  RewardBar(card, cardLayout["RewardProgress"]);
  // Both are null until GroupedButton sets them, so the panel can be given its groups only after
  // the two buttons are built.
  engine::CanvasGroup *multiplyGroup = nullptr, *declineGroup = nullptr;
  engine::Button& multiply =
      GroupedButton(card, cardLayout, "MultiplyCurrencyButton", TextKeys::SummaryDoubleButton, multiplyGroup);
  VideoBadge(multiply, cardLayout["MultiplyCurrencyButtonGroup"]["MultiplyCurrencyButton"]);
  engine::Button& decline =
      GroupedButton(card, cardLayout, "DeclineCurrencyButton", TextKeys::SummaryContinueButton, declineGroup);
  panel.SetMultiplyCurrencyButton(multiplyGroup, &multiply);
  panel.SetDeclineCurrencyButton(declineGroup, &decline);
  panel.SetCurrencyCounter(&coins);
  GameObject& wallet = LayoutParts::CurrencyChip(*content, layout["Wallet"]);
  // Coins start at the icon beside the earned amount and land on the one in the wallet. Both must
  // exist by now, each as a child named "Coin".
  panel.SetCurrencyAnimation(
      &CoinFlight(*content, layout["CoinFlight"], *coins.gameObject().FindChild("Coin"), *wallet.FindChild("Coin")));
  panel.SetScoreToCurrencyMultiplier(tuning.scoreToCurrencyMultiplier);
  panel.SetScoreToRewardProgressMultiplierCurve(tuning.scoreToRewardProgressMultiplier);
  out.summary = &panel;
  out.multiplyCurrencyButton = &multiply;
  out.declineCurrencyButton = &decline;
}

// The two offers are subpanels inside `card`, while the wallet and the coin flight go on
// `content`, so they belong to neither subpanel. `layout` is the entry of the whole screen, which
// is why the offers are looked up through "Card".
void BuildRewardChoices(GameObject& card, GameObject& content, const UiLook& look, const UiLayout& layout,
                        const LevelLoopSettings& tuning, RewardPanel& panel) {
  GameObject* carContent = nullptr;
  auto& car = LayoutParts::MakePanel<CollectibleRewardSubpanel>(card, "CarReward", look.panels, carContent);
  const UiLayout carLayout = layout["Card"]["CarReward"];
  F::LabelRect(*carContent, carLayout["Title"], TextKeys::RewardNewCarTitle);
  // The slot of the offered car's picture, on a soft frame.
  F::Shape(F::Rect(*carContent, carLayout["PreviewFrame"]), carLayout["PreviewFrame"]).SetRaycastTarget(false);
  GameObject& preview = F::Rect(*carContent, carLayout["Preview"]);
  // The car icon goes on the same object as the PreviewImage, so the slot has a picture from the
  // start.
  F::Icon(preview, carLayout["Preview"], "car");
  car.SetPreviewImage(&preview.AddComponent<PreviewImage>());

  GameObject* coinContent = nullptr;
  auto& coins = LayoutParts::MakePanel<CurrencyRewardSubpanel>(card, "CurrencyReward", look.panels, coinContent);
  const UiLayout coinLayout = layout["Card"]["CurrencyReward"];
  F::LabelRect(*coinContent, coinLayout["Title"], TextKeys::RewardCurrencyTitle);
  Counter& counter = CoinCounter(*coinContent, coinLayout["Currency"], TextKeys::RewardCurrencyFormat);
  coins.SetCurrencyCounter(&counter);
  GameObject& wallet = LayoutParts::CurrencyChip(content, layout["Wallet"]);
  coins.SetCurrencyAnimation(
      &CoinFlight(content, layout["CoinFlight"], *counter.gameObject().FindChild("Coin"), *wallet.FindChild("Coin")));
  coins.SetCurrencyRewardCount(tuning.currencyRewardCount);
  // Both offers are built every time; which of them to show is not decided here.
  panel.SetSubpanels({&car, &coins});
}

void BuildReward(GameObject& safeArea, const UiLook& look, const LevelLoopSettings& tuning, LevelLoopObjects& out) {
  const UiLayout layout = look.Screen("reward");
  GameObject* content = nullptr;
  RewardPanel& panel = LayoutParts::MakePanel<RewardPanel>(safeArea, "RewardPanel", look.panels, content);
  // Added before the card, so the dimming lies behind it.
  LayoutParts::Dim(*content, *look.theme);
  const UiLayout cardLayout = layout["Card"];
  GameObject& card = F::Card(*content, cardLayout);
  // This puts the wallet and the coin flight after the card under `content`. The subtitles and
  // buttons below go inside the card, so the coins still draw over them.
  BuildRewardChoices(card, *content, look, layout, tuning, panel);
  // The order is locked, then unlocked. Both arguments have the same type, so the compiler won't
  // notice a swap.
  panel.SetSubtitles(&F::LabelRect(card, cardLayout["SubtitleLocked"], TextKeys::RewardSubtitleLocked),
                     &F::LabelRect(card, cardLayout["SubtitleUnlocked"], TextKeys::RewardSubtitleUnlocked));
  engine::CanvasGroup *claimGroup = nullptr, *declineGroup = nullptr;
  engine::Button& claim = GroupedButton(card, cardLayout, "ClaimRewardButton", TextKeys::RewardClaimButton, claimGroup);
  VideoBadge(claim, cardLayout["ClaimRewardButtonGroup"]["ClaimRewardButton"]);
  engine::Button& decline =
      GroupedButton(card, cardLayout, "DeclineRewardButton", TextKeys::RewardLoseButton, declineGroup);
  panel.SetClaimRewardButton(claimGroup, &claim);
  panel.SetDeclineRewardButton(declineGroup, &decline);
  out.reward = &panel;
  out.claimRewardButton = &claim;
  out.declineRewardButton = &decline;
}

void BuildToast(GameObject& safeArea, const UiLook& look, const LevelLoopSettings& tuning, LevelLoopObjects& out) {
  const UiLayout layout = look.Screen("ads_messages")["AdsMessages"];
  GameObject& holder = F::Rect(safeArea, layout);
  // The component goes on the holder and everything visible in this child with its group, so the
  // toast can be hidden without switching off the AdsMessages that controls it.
  GameObject& chip = F::Fill(holder, "Content");
  engine::CanvasGroup& group = chip.AddComponent<engine::CanvasGroup>();
  F::Shape(chip, layout["Content"]).SetRaycastTarget(false);
  // Both messages fill the same chip and so lie on top of each other; they are meant to be shown
  // one at a time.
  GameObject& notReady = F::Fill(chip, layout["Content"]["NotReady"]);
  F::Label(notReady, layout["Content"]["NotReady"], TextKeys::AdsNotReadyMessage);
  GameObject& noConnection = F::Fill(chip, layout["Content"]["NoConnection"]);
  F::Label(noConnection, layout["Content"]["NoConnection"], TextKeys::AdsNoConnectionMessage);
  AdsMessages& messages = holder.AddComponent<AdsMessages>();
  messages.SetContent(&group);
  // The toast's whole time on screen: its pop in and its pop out.
  PanelSettings full = look.panels.For("AdsMessages");
  PanelSettings reduced = look.panels.For("AdsMessages", true);
  // Half the time goes to the pop in and half to the pop out: a toastSeconds of 3 gives 1.5 each.
  // The reduced settings get the same value, so less motion doesn't shorten the time to read.
  full.animationDuration = reduced.animationDuration = tuning.toastSeconds / 2;
  LayoutParts::Animate(messages, full, reduced);
  messages.SetNotReadyMessage(&notReady);
  messages.SetNoConnectionMessage(&noConnection);
  out.adsMessages = &messages;
}

// The developer mode's fake ad: one button per answer an ad network can give.
void BuildFakeAd(GameObject& safeArea, const UiLook& look, LevelLoopObjects& out) {
  const UiLayout layout = look.Screen("fake_ad");
  GameObject* content = nullptr;
  FakeAdPanel& panel = LayoutParts::MakePanel<FakeAdPanel>(safeArea, "FakeAdPanel", look.panels, content);
  LayoutParts::Dim(*content, *look.theme);
  const UiLayout cardLayout = layout["RewardedAd"];
  GameObject& card = F::Card(*content, cardLayout);
  F::LabelRect(card, cardLayout["Title"], TextKeys::DeveloperFakeAdTitle);
  struct Answer {
    const char* name;
    std::string_view key;
    AdResult result;
  };
  // Each row makes one button: `name` finds its layout entry in the card, `key` its text, and
  // `result` is the answer it stands for. A new answer needs a row here and a matching entry in
  // the layout.
  const Answer answers[] = {{"Watched", TextKeys::DeveloperFakeAdWatched, AdResult::Watched},
                            {"Skipped", TextKeys::DeveloperFakeAdSkipped, AdResult::Skipped},
                            {"NotReady", TextKeys::DeveloperFakeAdNotReady, AdResult::NotReady},
                            {"NoConnection", TextKeys::DeveloperFakeAdNoConnection, AdResult::NoConnection}};
  for (const Answer& a : answers) {
    engine::Button& b = F::Button(card, cardLayout[a.name], a.key);
    b.gameObject().AddComponent<FakeAdButton>(AdType::Rewarded, a.result);
    // Only the button for a watched ad is handed out through `out`; the other three get no pointer
    // there.
    if (a.result == AdResult::Watched) out.fakeAdWatchedButton = &b;
  }
  panel.SetRewardedAd(&card);
  out.fakeAd = &panel;
}

// The content covers the whole canvas, while the picture, countdown and close button stay inside
// the safe area. The SandboxAdScreen sits on the holder, outside the content it is given.
void BuildAdScreen(GameObject& canvas, const UiLook& look, LevelLoopObjects& out) {
  const UiLayout layout = look.Screen("sandbox_ad");
  GameObject& holder = F::Fill(canvas, "SandboxAd");
  GameObject& content = F::Fill(holder, "Content");
  F::Shape(content, layout["Content"], engine::ImageShape::Rectangle);  // swallows every press behind the ad
  GameObject& safe = LayoutParts::SafeArea(content);
  const UiLayout safeLayout = layout["Content"]["SafeArea"];
  const UiLayout pictureLayout = safeLayout["Picture"];
  GameObject& picture = F::Card(safe, pictureLayout);
  F::IconRect(picture, pictureLayout["Car"], "car");
  F::LabelRect(picture, pictureLayout["Title"], TextKeys::SandboxAdTitle);
  engine::Text& countdownText = F::LabelRect(safe, safeLayout["Countdown"], "", false);
  engine::Button& close = F::IconButton(safe, safeLayout["CloseButton"], "close");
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
  // The resolver gets a borrowed pointer while the static in MarkerTemplate stays the owner, so
  // the template must not be released while this resolver is in use.
  resolver.SetCrashMarkerTemplate(CrashMarkerTemplate());
  out.crashResolver = &resolver;
}
}  // namespace

LevelLoopObjects BuildLevelLoop(engine::Scene& scene) {
  LevelLoopObjects out;
  LevelLoopSettings tuning;
  // Problems with the settings don't stop the build: they are printed, and the screens use
  // whatever values `tuning` holds after loading.
  if (const std::string problems = tuning.Load(); !problems.empty())
    std::fprintf(stderr, "lanecode: level loop settings:\n%s", problems.c_str());
  const UiLook look = UiLook::Load();
  BuildCrash(scene, out);

  // Over the screens' canvas (sort order 10): these panels hide before the
  // transition cover rises, so it is never hidden behind them.
  GameObject& root = LayoutParts::Canvas(scene, "LevelLoopInterface", 20, *look.theme);
  GameObject& safeArea = LayoutParts::SafeArea(root);
  // Later screens are later children of the safe area and draw over earlier ones, so the toast
  // appears over the revive, summary and reward panels, and the fake ad over the toast.
  BuildRevive(safeArea, look, out);
  BuildSummary(safeArea, look, tuning, out);
  BuildReward(safeArea, look, tuning, out);
  BuildToast(safeArea, look, tuning, out);
  BuildFakeAd(safeArea, look, out);

  // Sort order 40 puts the sandbox ad above all the panels on the canvas with order 20.
  GameObject& adRoot = LayoutParts::Canvas(scene, "SandboxAdInterface", 40, *look.theme);
  BuildAdScreen(adRoot, look, out);
  GameObject& service = scene.CreateObject("RewardedAdService");
  // Kept inactive so the service doesn't wake before the ad screen has been given its pointer.
  service.SetActive(false);
  out.adService = &service.AddComponent<RewardedAdService>();
  out.adScreen->SetService(out.adService);

  // The roots are activated only once the pointers between the parts are set, the service ahead of
  // the ad screen that uses it. Activating them earlier could wake a component whose parts are
  // still null.
  service.SetActive(true);
  root.SetActive(true);
  adRoot.SetActive(true);
  return out;
}

// Call this once no coin flight or crash resolver can use the templates any more, since they hold
// plain pointers to them. Releasing twice is harmless, and a later BuildLevelLoop makes the
// templates anew because it finds the holders empty.
void ReleaseLevelLoopTemplates() {
  MarkerTemplate().reset();
  ParticleTemplates().reset();
}
