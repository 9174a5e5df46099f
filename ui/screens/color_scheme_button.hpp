#pragma once
// The settings screen's colour scheme choice: the button on its own object
// shows the name of the scheme in use on its caption and, on a click, moves
// to the next scheme of the set (round to the first), which the settings
// keep. The caption follows the setting and the language.
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/ui/text.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "ui/widgets/ui_connections.hpp"

class ColorSchemeButton final : public engine::Behaviour<ColorSchemeButton> {
 public:
  ColorSchemeButton() = default;
  ColorSchemeButton(const ColorSchemeButton& other) : Behaviour(other), caption(other.caption) {}

  void SetCaption(engine::Text* text) { caption = text; }
  // The next scheme, as a click chooses it.
  void Click();

 protected:
  void Awake() override;
  void OnDestroy() override {
    subscriptions.Clear();
    clicks.Clear();
  }

 private:
  void Refresh();

  engine::Handle<engine::Text> caption;
  Subscriptions subscriptions;
  UiConnections clicks;
};
