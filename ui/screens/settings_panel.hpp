#pragma once
// The settings screen with the music, sound and vibration switches. Each
// switch starts at its saved value and writes every change through to it
// (which persists it and announces it to audio and haptics).
#include "core/events/navigation_events.hpp"
#include "engine/handle.hpp"
#include "ui/panels/panel.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "ui/widgets/ui_connections.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/toggle_group.hpp"  // toggle.hpp alone leaves ToggleGroup incomplete

class SettingsPanel : public engine::Behaviour<SettingsPanel, Panel> {
 public:
  void SetToggles(engine::Toggle* music, engine::Toggle* audio, engine::Toggle* vibrations) {
    musicSettingToggle = music;
    audioSettingToggle = audio;
    vibrationsSettingToggle = vibrations;
  }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  engine::Handle<engine::Toggle> musicSettingToggle;
  engine::Handle<engine::Toggle> audioSettingToggle;
  engine::Handle<engine::Toggle> vibrationsSettingToggle;
  Subscriptions subscriptions;
  UiConnections clicks;
};
