#include "devtools/level_select_slider.hpp"

#include <cmath>
#include <string>

#include "core/events/level_events.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

void LevelSelectSlider::Awake() {
  if (engine::Slider* s = slider.Get())
    valueChanges.Add(s->OnValueChanged().AddListener([this](float value) { OnValueChanged(value); }));
}

void LevelSelectSlider::OnEnable() {
  engine::Slider* s = slider.Get();
  if (!s) return;
  s->SetValue(static_cast<float>(GameState::Default().Get<LevelIndexSavable>().Value()) + 1);
  // A slider already at the saved level reports no change; the label still
  // shows the level it stands at.
  ShowNumber(s->Value());
}

void LevelSelectSlider::ShowNumber(float value) {
  if (engine::Text* label = levelIndexLabel.Get()) label->SetText(std::to_string(Truncate(value)));
}

int32_t LevelSelectSlider::Truncate(float value) {
  // Towards zero, like a cast; the slider's range keeps it within reach of int.
  return static_cast<int32_t>(std::trunc(value));
}

void LevelSelectSlider::OnValueChanged(float value) {
  const int32_t number = Truncate(value);
  ShowNumber(value);
  if (!isInitialized) {
    isInitialized = true;
    return;
  }
  GameState::Default().Get<LevelIndexSavable>().SetValue(number - 1);
  LevelTransitionStarted().Invoke();
}
