#pragma once
// The level number: the localization of the label's authored text (the key)
// formatted with the saved level index + offset + 1, refreshed when enabled
// and behind every transition cover.
#include <string>

#include "core/event_bus.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "core/events/level_events.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "ui/widgets/widget_text.hpp"

class LevelIndexDisplay : public engine::Behaviour<LevelIndexDisplay> {
 public:
  LevelIndexDisplay() = default;
  LevelIndexDisplay(const LevelIndexDisplay& other) : Behaviour(other), offset(other.offset) {}
  void SetOffset(int value) { offset = value; }

 protected:
  void Awake() override;
  void OnEnable() override { Refresh(); }
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void Refresh();
  int offset = 0;
  engine::Handle<WidgetText> text;
  std::string key;
  Subscriptions subscriptions;
};
