#include "localization/text_keys.hpp"
#include "ui/counters/currency_counter.hpp"
#include "ui/counters/level_index_display.hpp"
#include "ui/layout/interface_builder.hpp"
#include "ui/layout/layout_parts.hpp"
#include "ui/screens/home_panel.hpp"
#include "ui/screens/settings_button.hpp"

using engine::Vec2;
namespace F = UiFactory;

// The player's currency in a chip at the top right: a coin and the number.
void LayoutParts::CurrencyChip(engine::GameObject& parent) {
  engine::GameObject& chip = F::Rect(parent, "Currency", {1, 1}, {-200, -90}, {320, 110});
  F::Shape(chip, UiStyle::Chip, engine::ImageShape::RoundedRectangle, 55).SetRaycastTarget(false);
  engine::GameObject& coin = F::Rect(chip, "Coin", {0, 0.5f}, {58, 0}, {80, 80});
  F::Icon(coin, "coin", UiStyle::Gold);
  engine::GameObject& number = F::Rect(chip, "Number", {0.5f, 0.5f}, {40, 0}, {200, 90});
  F::Label(number, TextKeys::CurrencyCounterFormat, UiStyle::HudSize, UiStyle::Light, true, false);
  chip.AddComponent<CurrencyCounter>();
}

void LayoutParts::BuildHome(engine::GameObject& safeArea, const PanelSettingsTable& settings, InterfaceObjects& out) {
  engine::GameObject* content = nullptr;
  HomePanel& home = MakePanel<HomePanel>(safeArea, "HomePanel", settings, content);
  out.home = &home;

  engine::GameObject& level = F::Rect(*content, "LevelNumber", {0.5f, 1}, {0, -330}, {900, 170});
  F::Label(level, TextKeys::LevelIndexFormat, 120, UiStyle::Light, true, false);
  level.AddComponent<LevelIndexDisplay>();
  CurrencyChip(*content);

  engine::Button& play = F::Button(*content, "PlayButton", {0.5f, 0}, {0, 520}, {660, 210}, UiStyle::Play,
                                   TextKeys::HomePlayButton, 96);
  engine::Button& collection =
      F::Button(*content, "CollectionButton", {0.5f, 0}, {-60, 290}, {520, 140}, UiStyle::Warm, "");
  F::Icon(F::Rect(collection.gameObject(), "Car", {0, 0.5f}, {72, 0}, {84, 84}), "car", UiStyle::Light);
  F::Label(F::Rect(collection.gameObject(), "Caption", {0.5f, 0.5f}, {50, 0}, {360, 108}),
           TextKeys::HomeCollectionButton, 56, UiStyle::Light);
  engine::Button& settingsButton =
      F::IconButton(*content, "SettingsButton", {0.5f, 0}, {290, 290}, 140, UiStyle::Accent, "gear", UiStyle::Light);
  settingsButton.gameObject().AddComponent<SettingsButton>();
  home.SetPlayButton(&play);
  home.SetCollectionButton(&collection);
  out.playButton = &play;
  out.collectionButton = &collection;
  out.settingsButton = &settingsButton;
}
