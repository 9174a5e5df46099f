#pragma once
// The settings screen with the music, sound and vibration switches. Each
// switch starts at its saved value and writes every change through to it
// (which persists it and announces it to audio and haptics).
#include "core/events/navigation_events.hpp"
#include "engine/handle.hpp"
#include "ui/panels/panel.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "ui/widgets/widget_toggle.hpp"

class SettingsPanel : public engine::Behaviour<SettingsPanel, Panel> {
 public:
  void SetToggles(WidgetToggle* music, WidgetToggle* audio, WidgetToggle* vibrations) {
    musicSettingToggle = music;
    audioSettingToggle = audio;
    vibrationsSettingToggle = vibrations;
  }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  engine::Handle<WidgetToggle> musicSettingToggle;
  engine::Handle<WidgetToggle> audioSettingToggle;
  engine::Handle<WidgetToggle> vibrationsSettingToggle;
  Subscriptions subscriptions;
};
