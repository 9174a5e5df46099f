/*
 * Builds the car collection in a scene: its screen, the toast for an unlocked car and the camera
 * rig for the pictures. BuildCollection loads the settings and the layout once and passes them
 * down. The helpers make objects from named layout entries, connect their components and note what
 * the caller needs in one CollectionObjects. The order of creation counts, because later children
 * lie over earlier ones. The rig and both canvases are switched on only after their parts are
 * connected.
 */
#include "content/collection/collection_builder.hpp"

#include <algorithm>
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
#include "economy/collection/random_unlock_purchase.hpp"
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
// Both Tabs and Sections walk this list, so its order is that of the tabs, the sections and the
// entries they add to the result. A new type also needs a caption in TabKey and its own "Tab" and
// "Section" layout entries.
constexpr std::array<CollectibleType, 3> kSections{CollectibleType::Currency, CollectibleType::RewardProgress,
                                                   CollectibleType::None};

std::string_view TabKey(CollectibleType type) {
  switch (type) {
    case CollectibleType::Currency: return TextKeys::CollectionSectionCurrency;
    case CollectibleType::RewardProgress: return TextKeys::CollectionSectionRewardProgress;
    case CollectibleType::None: return TextKeys::CollectionSectionNone;
  }
  // Reached only by a value outside the named cases, which then gets the caption of None.
  return TextKeys::CollectionSectionNone;
}

// A car's picture filling `object`, drawn through a PreviewImage.
PreviewImage& Picture(GameObject& object, const UiLayout& entry) {
  F::Shape(object, entry, engine::ImageShape::Rectangle).SetRaycastTarget(false);
  return object.AddComponent<PreviewImage>();
}

// A rounded badge that takes no presses.
GameObject& Badge(GameObject& parent, const UiLayout& entry, engine::ImageShape shape) {
  GameObject& badge = F::Rect(parent, entry);
  F::Shape(badge, entry, shape).SetRaycastTarget(false);
  return badge;
}

// The large card of the featured car: its picture, a "Locked" badge while
// it is locked, and its score.
CollectionElement& Featured(GameObject& content, const UiLayout& entry, Color lockedColor) {
  GameObject& card = F::Card(content, entry);
  // This card has no button, so its image is taken out of the way of presses.
  card.GetComponent<engine::Image>()->SetRaycastTarget(false);
  CollectionElement& element = card.AddComponent<CollectionElement>();
  element.SetPreviewImage(&Picture(F::Rect(card, entry["Picture"]), entry["Picture"]));
  const UiLayout lockLayout = entry["Locked"];
  GameObject& lock = Badge(card, lockLayout, engine::ImageShape::RoundedRectangle);
  F::IconRect(lock, lockLayout["Icon"], "lock");
  F::LabelRect(lock, lockLayout["Label"], TextKeys::CollectionLockedLabel);
  element.SetLockIcon(&lock);
  // The same colour goes to the slots, so a locked car is given one look in both places.
  element.SetLockedColor(lockedColor);

  const UiLayout scoreLayout = entry["Score"];
  GameObject& score = Badge(card, scoreLayout, engine::ImageShape::RoundedRectangle);
  F::IconRect(score, scoreLayout["Star"], "star");
  F::LabelRect(score, scoreLayout["Value"], TextKeys::CollectionScoreFormat, false);
  score.AddComponent<CollectionElementScoreDisplay>();
  return element;
}

// One slot: a card with the car's picture, a lock badge on a locked car,
// and behind it a border that shows while its car is featured.
CollectionElement& Slot(GameObject& section, const UiLayout& entry, std::string name, Vec2 position,
                        Color lockedColor) {
  GameObject& holder = F::Rect(section, entry);
  holder.SetName(std::move(name));
  // All slots are made from one layout entry; the grid position that Sections works out replaces
  // the entry's own, or they would lie on top of each other.
  holder.GetComponent<engine::UiRect>()->SetAnchoredPosition(position);
  // Made before the card, so that it lies behind it.
  GameObject& border = F::Fill(holder, entry["Border"]);
  engine::Image& borderImage = F::Shape(border, entry["Border"]);
  borderImage.SetRaycastTarget(false);
  const UiLayout cardLayout = entry["Card"];
  GameObject& card = F::Card(holder, cardLayout);
  engine::Button& button = holder.AddComponent<engine::Button>();
  // The button sits on the holder, while the face the player sees is the card, so the card's image
  // has to be named as the graphic.
  button.SetTargetGraphic(card.GetComponent<engine::Image>());
  CollectionElement& element = holder.AddComponent<CollectionElement>();
  element.SetPreviewImage(&Picture(F::Rect(card, cardLayout["Picture"]), cardLayout["Picture"]));
  const UiLayout lockLayout = cardLayout["Lock"];
  GameObject& lock = Badge(card, lockLayout, engine::ImageShape::Circle);
  F::Icon(F::Fill(lock, lockLayout["Icon"]), lockLayout["Icon"], "lock");
  element.SetLockIcon(&lock);
  element.SetLockedColor(lockedColor);
  // Only slots get a border; the large featured card is built without one.
  element.SetFeaturedBorder(&borderImage);
  return element;
}

// Makes one toggle per type, all in one group. Each tab takes its place from the row's entry "Tab"
// plus the type's text, and its look from the shared "Tab" entry.
void Tabs(GameObject& content, const UiLayout& layout, CollectionObjects& out) {
  const UiLayout rowLayout = layout["Tabs"];
  const UiLayout look = layout["Tab"];
  GameObject& row = F::Rect(content, rowLayout);
  engine::ToggleGroup& group = row.AddComponent<engine::ToggleGroup>();
  for (CollectibleType type : kSections) {
    GameObject& tab = F::Rect(row, rowLayout["Tab" + std::string(ToString(type))]);
    F::Shape(tab, look);
    engine::Image& on = F::Shape(F::Fill(tab, look["On"]), look["On"]);
    on.SetRaycastTarget(false);
    // Made after the "On" image, so the caption stays readable over it when the tab is selected.
    F::Label(F::Fill(tab, look["Caption"]), look["Caption"], TabKey(type));
    engine::Toggle& toggle = tab.AddComponent<engine::Toggle>();
    toggle.SetGraphic(&on);
    toggle.SetGroup(&group);
    tab.AddComponent<CollectionTab>().SetType(type);
    out.tabs.push_back(&toggle);
  }
}

// The sections' slots stand in a grid: "columns" to a row, from "firstSlot"
// on, "slotSpacing" apart.
std::vector<CollectionSection*> Sections(GameObject& content, const UiLayout& layout, Color lockedColor,
                                         CollectionObjects& out) {
  const UiLayout look = layout["Section"];
  // The fraction is cut off and a negative number becomes 0, which leaves a section with its title
  // and no slots.
  const int slotCount = std::max(0, static_cast<int>(look.Number("slots")));
  // At least one column, since the grid below divides by this number.
  const int columns = std::max(1, static_cast<int>(look.Number("columns")));
  const Vec2 first = look.Vector("firstSlot"), spacing = look.Vector("slotSpacing");
  std::vector<CollectionSection*> sections;
  for (CollectibleType type : kSections) {
    GameObject& object = F::Rect(content, layout["Section" + std::string(ToString(type))]);
    engine::Text& title = F::LabelRect(object, look["Title"], "", false);
    std::vector<CollectionElement*> slots;
    for (int i = 0; i < slotCount; ++i) {
      // Fills row by row, with y falling from one row to the next. With 3 columns, slot 4 has 4 %
      // 3 = 1 and 4 / 3 = 1, so it stands one spacing right of the first slot and one below it.
      const Vec2 at{first.x + static_cast<float>(i % columns) * spacing.x,
                    first.y - static_cast<float>(i / columns) * spacing.y};
      // The numbering starts again in each section, so a name such as "Slot0" is unique only
      // within its section.
      slots.push_back(&Slot(object, layout["Slot"], "Slot" + std::to_string(i), at, lockedColor));
    }
    CollectionSection& section = object.AddComponent<CollectionSection>();
    section.SetType(type);
    section.SetTitleText(&title);
    section.SetElements(slots);
    // One flat list, section after section: with 9 slots each, slot 2 of the second section is at
    // 9 + 2 = 11.
    out.slots.insert(out.slots.end(), slots.begin(), slots.end());
    sections.push_back(&section);
  }
  return sections;
}

// The random unlock: "Random car" over the price; greyed while it cannot be used.
void RandomUnlock(GameObject& content, const UiLayout& entry, const CollectionSettings& tuning,
                  CollectionObjects& out) {
  engine::Button& button = F::Button(content, entry, "");
  GameObject& object = button.gameObject();
  F::LabelRect(object, entry["Caption"], TextKeys::UnlockRandomCarButton);
  const UiLayout priceLayout = entry["Price"];
  GameObject& price = F::Rect(object, priceLayout);
  F::IconRect(price, priceLayout["Coin"], "coin");
  engine::Text& priceLabel = F::LabelRect(price, priceLayout["Value"], TextKeys::UnlockPriceFormat, false);
  // Made after the caption and the price, so that it greys both.
  GameObject& overlay = F::Fill(object, entry["Inactive"]);
  // Half the button's layout height rounds the ends fully: a height of 80 gives a radius of 40,
  // matching the greyed area to a pill shape.
  F::Shape(overlay, entry["Inactive"]).SetCornerRadius(entry.Place().size.y * 0.5f);
  // The overlay covers the whole button and would otherwise catch the presses meant for it.
  overlay.GetComponent<engine::Image>()->SetRaycastTarget(false);
  UnlockRandomCollectibleButton& unlock = object.AddComponent<UnlockRandomCollectibleButton>();
  unlock.SetCurrencyCost(tuning.currencyCost);
  unlock.SetCurrencyCostLabel(&priceLabel);
  unlock.SetInactiveOverlay(&overlay);
  // BuildScreen reads this pointer to hand over the input blocker, so it has to be set here first.
  out.randomUnlock = &unlock;
  out.unlockButton = &button;
}

// Currency for a rewarded advertisement: a video sign over "Get 100".
void GainCurrency(GameObject& content, const UiLayout& entry, const CollectionSettings& tuning,
                  CollectionObjects& out) {
  engine::Button& button = F::Button(content, entry, "");
  GameObject& object = button.gameObject();
  F::IconRect(object, entry["Video"], "play");
  engine::Text& label = F::LabelRect(object, entry["Caption"], TextKeys::GainCurrencyButtonFormat, false);
  GainCurrencyButton& gain = object.AddComponent<GainCurrencyButton>();
  // The amount and the label go to the same component, so the sum is set in the settings alone and
  // not in the layout.
  gain.SetCurrencyGain(tuning.currencyGain);
  gain.SetCurrencyGainLabel(&label);
  out.gainCurrency = &gain;
  out.gainCurrencyButton = &button;
}

// Adds the parts from back to front, the backdrop first and the input blocker last. A new part
// belongs before the blocker, or it could still be pressed while the roulette runs.
void BuildScreen(GameObject& safeArea, const UiLook& look, const UiLayout& layout, const CollectionSettings& tuning,
                 CollectionObjects& out) {
  // MakePanel sets this to the object that holds the panel's parts; everything below is added to
  // it and not to the panel's own object.
  GameObject* content = nullptr;
  CollectionPanel& panel = LayoutParts::MakePanel<CollectionPanel>(safeArea, "CollectionPanel", look.panels, content);
  F::Shape(F::Fill(*content, layout["Backdrop"]), layout["Backdrop"], engine::ImageShape::Rectangle);
  engine::Button& back = F::IconButton(*content, layout["BackButton"], "back");
  back.gameObject().AddComponent<BackToHomeButton>();
  F::LabelRect(*content, layout["Title"], TextKeys::CollectionTitle);
  LayoutParts::CurrencyChip(*content, layout["Currency"]);
  const Color lockedColor = layout.Color("lockedColor");
  CollectionElement& featured = Featured(*content, layout["Featured"], lockedColor);
  Tabs(*content, layout, out);
  // The panel gets the sections in the order of kSections, the same as the tabs.
  panel.SetSections(Sections(*content, layout, lockedColor, out));
  panel.SetFeaturedElement(&featured);
  RandomUnlock(*content, layout["UnlockButton"], tuning, out);
  GainCurrency(*content, layout["GainCurrencyButton"], tuning, out);
  // The last child, over everything else: takes every press while the roulette runs.
  engine::Image& blocker =
      F::Shape(F::Fill(*content, layout["InputBlocker"]), layout["InputBlocker"], engine::ImageShape::Rectangle);
  // Off at the start, as it covers the whole content and would take every press; the unlock button
  // is given it for the time of a roulette.
  blocker.SetEnabled(false);
  out.randomUnlock->SetInputBlocker(&blocker);
  out.panel = &panel;
  out.featured = &featured;
  out.backButton = &back;
}

// The toast has a canvas of its own, so it can show while the collection screen is closed. The
// holder gives it its place within the safe area, and the panel is made inside that.
void BuildToast(GameObject& safeArea, const UiLook& look, const UiLayout& entry, const CollectionSettings& tuning,
                CollectionObjects& out) {
  GameObject& holder = F::Rect(safeArea, entry);
  GameObject* content = nullptr;
  auto& toast = LayoutParts::MakePanel<CollectibleUnlockedToast>(holder, "CollectibleUnlockedToast", look.panels, content);
  const UiLayout cardLayout = entry["Card"];
  GameObject& card = F::Card(*content, cardLayout);
  // The toast is only a notice, so its card does not stop presses on what lies beneath.
  card.GetComponent<engine::Image>()->SetRaycastTarget(false);
  toast.SetPreviewImage(&Picture(F::Rect(card, cardLayout["Picture"]), cardLayout["Picture"]));
  F::IconRect(card, cardLayout["Star"], "star");
  F::LabelRect(card, cardLayout["Message"], TextKeys::CollectibleUnlockedToast);
  toast.SetShowDuration(tuning.toastShowDuration);
  out.toast = &toast;
}

// Far below the road and out of its camera's sight; the short far plane
// keeps the road out of the pictures.
void BuildRig(engine::Scene& scene, const CollectionSettings& tuning, CollectionObjects& out) {
  GameObject& rig = scene.CreateObject("CollectionPreviewRig");
  // Inactive while it is put together, so that nothing on it runs before the stage, the camera and
  // the picture sizes are set; the last line switches it on.
  rig.SetActive(false);
  rig.GetTransform().SetPosition(tuning.stage);
  GameObject& stage = rig.AddChild("Content");
  GameObject& eye = rig.AddChild("Camera");
  // Only the direction is set here; how a car fills the picture is left to the generator, through
  // the framing value below.
  eye.GetTransform().SetRotation(engine::Quat::Euler(tuning.angles.x, tuning.angles.y, tuning.angles.z));
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  camera.SetFieldOfView(tuning.fieldOfView);
  // Only what lies 0.3 to 60 units ahead is drawn. If the stage is moved in the settings, the road
  // has to stay beyond that range or outside the view.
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

// The result points at components that belong to objects of the scene, so it must not be used
// after those are gone.
CollectionObjects BuildCollection(engine::Scene& scene) {
  CollectionObjects out;
  CollectionSettings tuning;
  // Problems are reported but do not stop the build: it goes on with the values the settings hold
  // after loading.
  if (const std::string problems = tuning.Load(); !problems.empty())
    std::fprintf(stderr, "lanecode: collection settings:\n%s", problems.c_str());
  const UiLook look = UiLook::Load();
  const UiLayout layout = look.Screen("collection");
  // Built before the screens, so the picture generator is already active when they are switched
  // on.
  BuildRig(scene, tuning, out);
  // Over the home screen (the screens' canvas, sort order 10) and under the
  // end-of-level screens.
  GameObject& screen = LayoutParts::Canvas(scene, "CollectionInterface", 15, *look.theme);
  BuildScreen(LayoutParts::SafeArea(screen), look, layout, tuning, out);
  // Over the end-of-level screens (20), so a reward's unlock shows too, and
  // under the sandbox's full-screen ad (40).
  GameObject& toast = LayoutParts::Canvas(scene, "CollectionToastInterface", 30, *look.theme);
  // The toast's layout is an entry of the collection screen's, though it is shown on another
  // canvas.
  BuildToast(LayoutParts::SafeArea(toast), look, layout["UnlockToast"], tuning, out);
  // A random unlock the last run paid for and was killed before giving.
  scene.CreateObject("PendingRandomUnlockRecovery").AddComponent<PendingRandomUnlockRecovery>();
  // Switched on last, when every panel, button and label is connected, so no component starts with
  // a part still unset.
  screen.SetActive(true);
  toast.SetActive(true);
  return out;
}
