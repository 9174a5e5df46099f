#pragma once
// The level picker: a slider whose value is the displayed level number (the
// saved level index + 1) and a label that shows it.
//
// Whenever enabled the slider is set to the saved level. The first value
// change the slider reports only marks the picker initialised: it is the
// one that first setting causes (or, when the slider already showed the
// saved level, the player's first move). Every later change, whether the
// player's or a re-enabling's after the index moved, stores the number - 1
// as the saved level index and starts a level transition.
#include <cstdint>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "ui/widgets/ui_connections.hpp"

class LevelSelectSlider final : public engine::Behaviour<LevelSelectSlider> {
 public:
  LevelSelectSlider() = default;
  // A copy is wired to its own slider and label by whoever builds it.
  LevelSelectSlider(const LevelSelectSlider& other) : Behaviour(other) {}

  // Authored references.
  void SetSlider(engine::Slider* control) { slider = control; }
  void SetLevelIndexLabel(engine::Text* label) { levelIndexLabel = label; }

  bool IsInitialized() const { return isInitialized; }
  void OnValueChanged(float value);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override { valueChanges.Clear(); }

 private:
  static int32_t Truncate(float value);
  void ShowNumber(float value);

  engine::Handle<engine::Slider> slider;
  engine::Handle<engine::Text> levelIndexLabel;
  bool isInitialized = false;
  UiConnections valueChanges;
};
