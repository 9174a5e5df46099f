/*
 * Builds the home screen: the level number, the currency chip and the play, collection and
 * settings buttons. Play and collection are handed to HomePanel, which handles them, while the
 * settings button acts through its own component. The currency chip is a separate function so that
 * other screens can use it too.
 */
#include "localization/text_keys.hpp"
#include "ui/counters/currency_counter.hpp"
#include "ui/counters/level_index_display.hpp"
#include "ui/layout/interface_builder.hpp"
#include "ui/layout/layout_parts.hpp"
#include "ui/screens/home_panel.hpp"
#include "ui/screens/settings_button.hpp"

namespace F = UiFactory;

engine::GameObject& LayoutParts::CurrencyChip(engine::GameObject& parent, const UiLayout& layout) {
  engine::GameObject& chip = F::Rect(parent, layout);
  F::Shape(chip, layout).SetRaycastTarget(false);
  F::IconRect(chip, layout["Coin"], "coin");
  F::LabelRect(chip, layout["Number"], TextKeys::CurrencyCounterFormat, false);
  // The counter shares the chip's object, above the number label it has to update; half a unit of
  // time is the fallback when the layout gives no "countDuration".
  chip.AddComponent<CurrencyCounter>().SetAnimationDuration(layout.Number("countDuration", 0.5f));
  return chip;
}

void LayoutParts::BuildHome(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out) {
  const UiLayout layout = look.Screen("home");
  engine::GameObject* content = nullptr;
  HomePanel& home = MakePanel<HomePanel>(safeArea, "HomePanel", look.panels, content);
  out.home = &home;

  engine::GameObject& level = F::Rect(*content, layout["LevelNumber"]);
  // The label holds the format text and LevelIndexDisplay, on the same object, supplies the level.
  F::Label(level, layout["LevelNumber"], TextKeys::LevelIndexFormat, false);
  level.AddComponent<LevelIndexDisplay>();
  LayoutParts::CurrencyChip(*content, layout["Currency"]);

  engine::Button& play = F::Button(*content, layout["PlayButton"], TextKeys::HomePlayButton);
  F::IconRect(play.gameObject(), layout["PlayButton"]["Icon"], "play");
  const UiLayout collectionLayout = layout["CollectionButton"];
  // The built-in text is left empty, as the car picture and the caption each have a place of their
  // own in the layout.
  engine::Button& collection = F::Button(*content, collectionLayout, "");
  F::IconRect(collection.gameObject(), collectionLayout["Car"], "car");
  F::LabelRect(collection.gameObject(), collectionLayout["Caption"], TextKeys::HomeCollectionButton);
  engine::Button& settingsButton = F::IconButton(*content, layout["SettingsButton"], "gear");
  settingsButton.gameObject().AddComponent<SettingsButton>();
  home.SetPlayButton(&play);
  home.SetCollectionButton(&collection);
  out.playButton = &play;
  out.collectionButton = &collection;
  out.settingsButton = &settingsButton;
}
