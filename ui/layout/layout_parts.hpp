#pragma once
// Shared steps of the screen layouts.
#include <string>
#include <string_view>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/canvas_group.hpp"
#include "ui/layout/panel_motion.hpp"
#include "ui/layout/panel_settings.hpp"
#include "ui/layout/ui_factory.hpp"
#include "ui/layout/ui_look.hpp"

struct InterfaceObjects;

namespace LayoutParts {
// Gives the panel its animation settings, and those of less motion while
// the player or the device wants less.
template <class P>
void Animate(P& panel, const PanelSettings& full, const PanelSettings& reduced) {
  full.ApplyTo(panel);
  panel.gameObject().template AddComponent<PanelMotion>().SetSettings(full, reduced);
}
// The same with the settings authored for `name`.
template <class P>
void Animate(P& panel, const PanelSettingsTable& settings, std::string_view name) {
  Animate(panel, settings.For(name), settings.For(name, true));
}

// A panel of type P filling `parent`, with its content in a child that
// carries the canvas group the panel drives.
template <class P>
P& MakePanel(engine::GameObject& parent, const std::string& name, const PanelSettingsTable& settings,
             engine::GameObject*& content) {
  engine::GameObject& object = UiFactory::Fill(parent, name);
  engine::GameObject& inner = UiFactory::Fill(object, "Content");
  engine::CanvasGroup& group = inner.AddComponent<engine::CanvasGroup>();
  P& panel = object.AddComponent<P>();
  panel.SetContent(&group);
  Animate(panel, settings, name);
  content = &inner;
  return panel;
}

// A canvas object scaled from the theme's reference screen, built inactive
// so that its objects wake together once the builder activates it.
engine::GameObject& Canvas(engine::Scene& scene, const char* name, int sortOrder, const UiTheme& theme);
// The part of `parent` clear of notches and rounded corners.
engine::GameObject& SafeArea(engine::GameObject& parent);
// A full-screen dimmer that also swallows presses behind a dialog.
engine::GameObject& Dim(engine::GameObject& content, const UiTheme& theme);
// A dimmed dialog card (the layout's "Card") with its title ("Card/Title");
// the title's label into *titleLabel.
engine::GameObject& DialogCard(engine::GameObject& content, const UiLayout& layout, std::string_view titleKey,
                               engine::Text** titleLabel = nullptr);

// The player's wallet in a chip: a coin ("Coin") and the number that counts
// to every change of the currency over the entry's "countDuration".
engine::GameObject& CurrencyChip(engine::GameObject& parent, const UiLayout& layout);

void BuildHome(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out);
void BuildLevel(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out);
void BuildDialogs(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out);
// "Back up progress" and "Restore progress", over the settings screen.
void BuildProgressBackup(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out);
void BuildProgressRestore(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out);
// Developer mode's screens: the developer tools dialog, and the ad
// network's diagnostic screen over every dialog.
void BuildDeveloperPanel(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out);
void BuildAdDiagnostics(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out);
// The pop-ups over the road, under every screen: on the whole canvas, so a
// pop-up lands where its world position shows.
void BuildFeedback(engine::GameObject& canvas, const UiLook& look);
void BuildTransition(engine::GameObject& canvas, const UiLook& look, InterfaceObjects& out);
}  // namespace LayoutParts
