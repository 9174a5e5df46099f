#include "content/collection/collection_builder.hpp"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "content/collection/collection_settings.hpp"
#include "economy/collection/collectible_unlocked_toast.hpp"
#include "economy/collection/collection_element.hpp"
#include "economy/collection/collection_element_score_display.hpp"
#include "economy/collection/collection_panel.hpp"
#include "economy/collection/collection_preview_generator.hpp"
#include "economy/collection/collection_section.hpp"
#include "economy/collection/collection_tab.hpp"
#include "economy/collection/unlock_random_collectible_button.hpp"
#include "economy/preview_image.hpp"
#include "economy/rewards/gain_currency_button.hpp"
#include "engine/camera/camera.hpp"
#include "engine/ui/toggle_group.hpp"
#include "localization/text_keys.hpp"
#include "ui/layout/layout_parts.hpp"
#include "ui/screens/back_to_home_button.hpp"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace F = UiFactory;

namespace {
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Color kBackdrop{0.10f, 0.14f, 0.27f, 0.94f};
constexpr Color kTabOff{1, 1, 1, 0.16f};
constexpr Color kLockBadge{0.10f, 0.12f, 0.20f, 0.78f};
constexpr Color kOverlay{0.55f, 0.58f, 0.66f, 0.72f};

// Where each piece of the screens stands: anchor (fractions of the parent),
// the position of its centre from the anchor and its size in canvas units,
// and the text size.
struct Place {
  Vec2 anchor;
  Vec2 position;
  Vec2 size;
  float fontSize = 0;
};
struct Layout {
  Place back{{0, 1}, {110, -110}, {140, 140}};
  Place title{{0, 1}, {440, -110}, {460, 120}, 76};  // beside the back button, clear of the wallet
  Place featured{{0.5f, 1}, {0, -560}, {940, 640}};
  Place featuredPicture{kCenter, {0, 46}, {800, 533}};
  Place featuredLock{{1, 1}, {-150, -70}, {240, 84}, 40};
  Place score{{0.5f, 0}, {0, 50}, {380, 84}, 46};
  Place tabs{{0.5f, 1}, {0, -960}, {960, 110}};
  Place tab{kCenter, {320, 0}, {300, 110}, 48};  // position.x: the distance between tabs
  Place section{{0.5f, 1}, {0, -1315}, {960, 550}};
  Place sectionTitle{{0.5f, 1}, {0, -25}, {900, 50}, 40};
  Place slot{{0.5f, 1}, {320, -180}, {300, 230}};  // position: the column spacing and the first row
  Place slotPicture{kCenter, {0, 4}, {280, 187}};
  Place slotLock{{1, 1}, {-38, -38}, {60, 60}};
  Place unlock{{0.5f, 0}, {-160, 180}, {580, 190}, 52};
  Place price{{0.5f, 0}, {20, 40}, {300, 70}, 54};
  Place gain{{0.5f, 0}, {320, 180}, {300, 190}, 46};
  Place toast{{0.5f, 1}, {0, -260}, {880, 250}, 56};
  Place toastPicture{{0, 0.5f}, {180, 0}, {300, 200}};
};
constexpr int kSlotsPerSection = 6;
constexpr int kColumns = 3;

GameObject& At(GameObject& parent, const char* name, const Place& p) {
  return F::Rect(parent, name, p.anchor, p.position, p.size);
}

// A car's picture filling `object`, drawn through a PreviewImage.
PreviewImage& Picture(GameObject& object) {
  F::Shape(object, UiStyle::Light, engine::ImageShape::Rectangle).SetRaycastTarget(false);
  return object.AddComponent<PreviewImage>();
}

// The large card of the featured car: its picture, a "Locked" badge while
// it is locked, and its score.
CollectionElement& Featured(GameObject& content, const Layout& l, Color lockedColor) {
  GameObject& card = F::Card(content, "Featured", l.featured.anchor, l.featured.position, l.featured.size, UiStyle::Card);
  card.GetComponent<engine::Image>()->SetRaycastTarget(false);
  CollectionElement& element = card.AddComponent<CollectionElement>();
  element.SetPreviewImage(&Picture(At(card, "Picture", l.featuredPicture)));
  GameObject& lock = At(card, "Locked", l.featuredLock);
  F::Shape(lock, kLockBadge, engine::ImageShape::RoundedRectangle, l.featuredLock.size.y * 0.5f).SetRaycastTarget(false);
  F::Icon(F::Rect(lock, "Icon", {0, 0.5f}, {46, 0}, {52, 52}), "lock", UiStyle::Gold);
  F::Label(F::Rect(lock, "Label", kCenter, {28, 0}, {160, 70}), TextKeys::CollectionLockedLabel,
           l.featuredLock.fontSize, UiStyle::Light);
  element.SetLockIcon(&lock);
  element.SetLockedColor(lockedColor);

  GameObject& score = At(card, "Score", l.score);
  F::Shape(score, UiStyle::Chip, engine::ImageShape::RoundedRectangle, l.score.size.y * 0.5f).SetRaycastTarget(false);
  GameObject& value = F::Rect(score, "Value", kCenter, {30, 0}, {300, 76});
  F::Label(value, TextKeys::CollectionScoreFormat, l.score.fontSize, UiStyle::Light, true, false);
  F::Icon(F::Rect(score, "Star", {0, 0.5f}, {50, 0}, {56, 56}), "star", UiStyle::Gold);
  score.AddComponent<CollectionElementScoreDisplay>();
  return element;
}

// One slot: a card with the car's picture, a lock over a locked car, and
// behind it a border that shows while its car is featured.
CollectionElement& Slot(GameObject& section, int index, const Layout& l, Color lockedColor) {
  const int column = index % kColumns, row = index / kColumns;
  const Vec2 position{(static_cast<float>(column) - (kColumns - 1) * 0.5f) * l.slot.position.x,
                      l.slot.position.y - static_cast<float>(row) * (l.slot.size.y + 20)};
  GameObject& holder = F::Rect(section, "Slot" + std::to_string(index), l.slot.anchor, position, l.slot.size);
  GameObject& border = F::Fill(holder, "Border", -10);
  engine::Image& borderImage =
      F::Shape(border, UiStyle::Warm, engine::ImageShape::RoundedRectangle, UiStyle::Corner + 10);
  borderImage.SetRaycastTarget(false);
  GameObject& card = F::Card(holder, "Card", kCenter, {0, 0}, l.slot.size, UiStyle::Card);
  engine::Button& button = holder.AddComponent<engine::Button>();
  button.SetTargetGraphic(card.GetComponent<engine::Image>());
  CollectionElement& element = holder.AddComponent<CollectionElement>();
  element.SetPreviewImage(&Picture(At(card, "Picture", l.slotPicture)));
  GameObject& lock = At(card, "Lock", l.slotLock);
  F::Shape(lock, kLockBadge, engine::ImageShape::Circle).SetRaycastTarget(false);
  F::Icon(F::Fill(lock, "Icon", 13), "lock", UiStyle::Gold);
  element.SetLockIcon(&lock);
  element.SetLockedColor(lockedColor);
  element.SetFeaturedBorder(&borderImage);
  return element;
}

constexpr std::array<CollectibleType, 3> kSections{CollectibleType::Currency, CollectibleType::RewardProgress,
                                                   CollectibleType::None};

std::string_view TabKey(CollectibleType type) {
  switch (type) {
    case CollectibleType::Currency: return TextKeys::CollectionSectionCurrency;
    case CollectibleType::RewardProgress: return TextKeys::CollectionSectionRewardProgress;
    case CollectibleType::None: return TextKeys::CollectionSectionNone;
  }
  return TextKeys::CollectionSectionNone;
}

void Tabs(GameObject& content, const Layout& l, CollectionObjects& out) {
  GameObject& row = At(content, "Tabs", l.tabs);
  engine::ToggleGroup& group = row.AddComponent<engine::ToggleGroup>();
  for (size_t i = 0; i < kSections.size(); ++i) {
    const CollectibleType type = kSections[i];
    const float x = (static_cast<float>(i) - 1) * l.tab.position.x;
    GameObject& tab = F::Rect(row, "Tab" + std::string(ToString(type)), l.tab.anchor, {x, 0}, l.tab.size);
    F::Shape(tab, kTabOff, engine::ImageShape::RoundedRectangle, l.tab.size.y * 0.5f);
    GameObject& on = F::Fill(tab, "On");
    engine::Image& onImage = F::Shape(on, UiStyle::Warm, engine::ImageShape::RoundedRectangle, l.tab.size.y * 0.5f);
    onImage.SetRaycastTarget(false);
    F::Label(F::Fill(tab, "Caption", 12), TabKey(type), l.tab.fontSize, UiStyle::Light);
    engine::Toggle& toggle = tab.AddComponent<engine::Toggle>();
    toggle.SetGraphic(&onImage);
    toggle.SetGroup(&group);
    tab.AddComponent<CollectionTab>().SetType(type);
    out.tabs.push_back(&toggle);
  }
}

std::vector<CollectionSection*> Sections(GameObject& content, const Layout& l, Color lockedColor,
                                         CollectionObjects& out) {
  std::vector<CollectionSection*> sections;
  for (CollectibleType type : kSections) {
    GameObject& object = F::Rect(content, "Section" + std::string(ToString(type)), l.section.anchor,
                                 l.section.position, l.section.size);
    engine::Text& title = F::Label(At(object, "Title", l.sectionTitle), "", l.sectionTitle.fontSize,
                                   UiStyle::Light.WithAlpha(0.75f), true, false);
    std::vector<CollectionElement*> slots;
    for (int i = 0; i < kSlotsPerSection; ++i) slots.push_back(&Slot(object, i, l, lockedColor));
    CollectionSection& section = object.AddComponent<CollectionSection>();
    section.SetType(type);
    section.SetTitleText(&title);
    section.SetElements(slots);
    out.slots.insert(out.slots.end(), slots.begin(), slots.end());
    sections.push_back(&section);
  }
  return sections;
}

// The random unlock: "Random car" over the price; greyed while it cannot be used.
void RandomUnlock(GameObject& content, const Layout& l, const CollectionSettings& tuning, CollectionObjects& out) {
  engine::Button& button =
      F::Button(content, "UnlockButton", l.unlock.anchor, l.unlock.position, l.unlock.size, UiStyle::Play, "");
  GameObject& object = button.gameObject();
  F::Label(F::Rect(object, "Caption", {0.5f, 1}, {0, -55}, {540, 80}), TextKeys::UnlockRandomCarButton,
           l.unlock.fontSize, UiStyle::Light);
  GameObject& price = At(object, "Price", l.price);
  F::Icon(F::Rect(price, "Coin", {0, 0.5f}, {50, 0}, {62, 62}), "coin", UiStyle::Gold);
  engine::Text& priceLabel = F::Label(F::Rect(price, "Value", kCenter, {30, 0}, {220, 70}), TextKeys::UnlockPriceFormat,
                                      l.price.fontSize, UiStyle::Light, true, false);
  GameObject& overlay = F::Fill(object, "Inactive");
  F::Shape(overlay, kOverlay, engine::ImageShape::RoundedRectangle, l.unlock.size.y * 0.5f).SetRaycastTarget(false);
  UnlockRandomCollectibleButton& unlock = object.AddComponent<UnlockRandomCollectibleButton>();
  unlock.SetCurrencyCost(tuning.currencyCost);
  unlock.SetCurrencyCostLabel(&priceLabel);
  unlock.SetInactiveOverlay(&overlay);
  out.randomUnlock = &unlock;
  out.unlockButton = &button;
}

// Currency for a rewarded advertisement: a video sign over "Get 100".
void GainCurrency(GameObject& content, const Layout& l, const CollectionSettings& tuning, CollectionObjects& out) {
  engine::Button& button =
      F::Button(content, "GainCurrencyButton", l.gain.anchor, l.gain.position, l.gain.size, UiStyle::Accent, "");
  GameObject& object = button.gameObject();
  F::Icon(F::Rect(object, "Video", {0.5f, 1}, {0, -58}, {70, 70}), "play", UiStyle::Light);
  engine::Text& label = F::Label(F::Rect(object, "Caption", {0.5f, 0}, {0, 52}, {270, 70}),
                                 TextKeys::GainCurrencyButtonFormat, l.gain.fontSize, UiStyle::Light, true, false);
  GainCurrencyButton& gain = object.AddComponent<GainCurrencyButton>();
  gain.SetCurrencyGain(tuning.currencyGain);
  gain.SetCurrencyGainLabel(&label);
  out.gainCurrency = &gain;
  out.gainCurrencyButton = &button;
}

void BuildScreen(GameObject& safeArea, const PanelSettingsTable& settings, const CollectionSettings& tuning,
                 const Layout& l, CollectionObjects& out) {
  GameObject* content = nullptr;
  CollectionPanel& panel = LayoutParts::MakePanel<CollectionPanel>(safeArea, "CollectionPanel", settings, content);
  F::Shape(F::Fill(*content, "Backdrop", -400), kBackdrop, engine::ImageShape::Rectangle);
  engine::Button& back =
      F::IconButton(*content, "BackButton", l.back.anchor, l.back.position, l.back.size.x, UiStyle::Light, "back",
                    UiStyle::CardText);
  back.gameObject().AddComponent<BackToHomeButton>();
  F::Label(At(*content, "Title", l.title), TextKeys::CollectionTitle, l.title.fontSize, UiStyle::Light)
      .SetAlignment(engine::TextAlignment::MiddleLeft);
  LayoutParts::CurrencyChip(*content);
  CollectionElement& featured = Featured(*content, l, tuning.lockedColor);
  Tabs(*content, l, out);
  panel.SetSections(Sections(*content, l, tuning.lockedColor, out));
  panel.SetFeaturedElement(&featured);
  RandomUnlock(*content, l, tuning, out);
  GainCurrency(*content, l, tuning, out);
  // The last child, over everything else: takes every press while the roulette runs.
  engine::Image& blocker =
      F::Shape(F::Fill(*content, "InputBlocker", -400), {0, 0, 0, 0}, engine::ImageShape::Rectangle);
  blocker.SetEnabled(false);
  out.randomUnlock->SetInputBlocker(&blocker);
  out.panel = &panel;
  out.featured = &featured;
  out.backButton = &back;
}

void BuildToast(GameObject& safeArea, const PanelSettingsTable& settings, const CollectionSettings& tuning,
                const Layout& l, CollectionObjects& out) {
  GameObject& holder = At(safeArea, "UnlockToast", l.toast);
  GameObject* content = nullptr;
  auto& toast = LayoutParts::MakePanel<CollectibleUnlockedToast>(holder, "CollectibleUnlockedToast", settings, content);
  GameObject& card = F::Card(*content, "Card", kCenter, {0, 0}, l.toast.size, UiStyle::Card);
  card.GetComponent<engine::Image>()->SetRaycastTarget(false);
  toast.SetPreviewImage(&Picture(At(card, "Picture", l.toastPicture)));
  GameObject& message = F::Rect(card, "Message", {1, 0.5f}, {-270, 0}, {500, 200});
  F::Label(message, TextKeys::CollectibleUnlockedToast, l.toast.fontSize, UiStyle::CardText);
  toast.SetShowDuration(tuning.toastShowDuration);
  out.toast = &toast;
}

// Far below the road and out of its camera's sight; the short far plane
// keeps the road out of the pictures.
void BuildRig(engine::Scene& scene, const CollectionSettings& tuning, CollectionObjects& out) {
  GameObject& rig = scene.CreateObject("CollectionPreviewRig");
  rig.SetActive(false);
  rig.GetTransform().SetPosition(tuning.stage);
  GameObject& stage = rig.AddChild("Content");
  GameObject& eye = rig.AddChild("Camera");
  eye.GetTransform().SetRotation(engine::Quat::Euler(tuning.angles.x, tuning.angles.y, tuning.angles.z));
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  camera.SetFieldOfView(tuning.fieldOfView);
  camera.SetClipPlanes(0.3f, 60);
  camera.SetClearFlags(engine::CameraClear::SolidColor);
  camera.SetBackgroundColor(tuning.background);
  CollectionPreviewGenerator& generator = rig.AddComponent<CollectionPreviewGenerator>();
  generator.SetContent(&stage);
  generator.SetRenderCamera(&camera);
  generator.SetAspectRatio(tuning.aspectRatio);
  generator.SetMaxWidth(tuning.maxWidth);
  generator.SetFraming(tuning.framing);
  out.previews = &generator;
  rig.SetActive(true);
}
}  // namespace

CollectionObjects BuildCollection(engine::Scene& scene) {
  CollectionObjects out;
  CollectionSettings tuning;
  if (const std::string problems = tuning.Load(); !problems.empty())
    std::fprintf(stderr, "lanecode: collection settings:\n%s", problems.c_str());
  PanelSettingsTable settings;
  settings.Load();
  const Layout layout;
  BuildRig(scene, tuning, out);
  // Over the home screen (the screens' canvas, sort order 10) and under the
  // end-of-level screens.
  GameObject& screen = LayoutParts::Canvas(scene, "CollectionInterface", 15);
  BuildScreen(LayoutParts::SafeAreaOf(screen), settings, tuning, layout, out);
  // Over the end-of-level screens (20), so a reward's unlock shows too, and
  // under the sandbox's full-screen ad (40).
  GameObject& toast = LayoutParts::Canvas(scene, "CollectionToastInterface", 30);
  BuildToast(LayoutParts::SafeAreaOf(toast), settings, tuning, layout, out);
  screen.SetActive(true);
  toast.SetActive(true);
  return out;
}
