#pragma once
// The level picker: a slider whose value is the displayed level number (the
// saved level index + 1) and a label that shows it.
//
// Whenever enabled the slider is set to the saved level, and its range is
// widened so that it reaches the saved level and as many levels beyond it
// as the authored range spans; opening the picker never changes the saved
// level. Every change of the slider's value after that is the player's: it
// stores the number - 1 as the saved level index and starts a level
// transition.
#include <cstdint>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "ui/widgets/ui_connections.hpp"

class LevelSelectSlider final : public engine::Behaviour<LevelSelectSlider> {
 public:
  // Slider values stay exact whole numbers up to here (a float's mantissa).
  static constexpr float kHighestLevelNumber = 16777216.0f;

  LevelSelectSlider() = default;
  // A copy is wired to its own slider and label by whoever builds it.
  LevelSelectSlider(const LevelSelectSlider& other) : Behaviour(other) {}

  // Authored references.
  void SetSlider(engine::Slider* control) { slider = control; }
  void SetLevelIndexLabel(engine::Text* label) { levelIndexLabel = label; }

  void OnValueChanged(float value);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override { valueChanges.Clear(); }

 private:
  static int32_t Truncate(float value);
  void ShowNumber(int64_t number);

  engine::Handle<engine::Slider> slider;
  engine::Handle<engine::Text> levelIndexLabel;
  // The range the slider was authored with, read when the picker wakes.
  float authoredMin = 1;
  float authoredMax = 1;
  // Set while enabling moves the slider: those moves are no choice.
  bool isSyncing = false;
  UiConnections valueChanges;
};
