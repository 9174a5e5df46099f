#pragma once
// Shared steps of the screen layouts.
#include <string>
#include <string_view>

#include "engine/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "ui/layout/panel_settings.hpp"
#include "ui/layout/ui_factory.hpp"
#include "ui/layout/ui_style.hpp"

struct InterfaceObjects;

namespace LayoutParts {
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
  settings.For(name).ApplyTo(panel);
  content = &inner;
  return panel;
}

// A full-screen dimmer that also swallows presses behind a dialog.
void Dim(engine::GameObject& content);

void BuildHome(engine::GameObject& safeArea, const PanelSettingsTable& settings, InterfaceObjects& out);
void BuildLevel(engine::GameObject& safeArea, const PanelSettingsTable& settings, InterfaceObjects& out);
void BuildDialogs(engine::GameObject& safeArea, const PanelSettingsTable& settings, InterfaceObjects& out);
// Developer mode's screens: the developer tools dialog, and the ad
// network's diagnostic screen over every dialog.
void BuildDeveloperPanel(engine::GameObject& safeArea, const PanelSettingsTable& settings, InterfaceObjects& out);
void BuildAdDiagnostics(engine::GameObject& safeArea, InterfaceObjects& out);
// A dimmed dialog card with its title; the title's label into *titleLabel.
engine::GameObject& DialogCard(engine::GameObject& content, float height, std::string_view titleKey,
                               engine::Text** titleLabel = nullptr);
void BuildTransition(engine::GameObject& canvas, const PanelSettingsTable& settings, InterfaceObjects& out);
}  // namespace LayoutParts
