/*
 * Ties a slider to the saved level index in both directions. Awake records the authored range and
 * starts listening, and OnEnable loads the saved level into the slider. OnValueChanged stores a
 * pick and starts a transition.
 */
#include "devtools/level_select_slider.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/events/level_events.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

void LevelSelectSlider::Awake() {
  engine::Slider* s = slider.Get();
  if (!s) return;
  // Taken before OnEnable widens the range, or the span would grow with each enabling.
  authoredMin = s->MinValue();
  authoredMax = s->MaxValue();
  valueChanges.Add(s->OnValueChanged().AddListener([this](float value) { OnValueChanged(value); }));
}

void LevelSelectSlider::OnEnable() {
  engine::Slider* s = slider.Get();
  if (!s) return;
  // Widened to 64 bits before adding 1, so a large index cannot overflow.
  const int64_t saved = static_cast<int64_t>(GameState::Default().Get<LevelIndexSavable>().Value()) + 1;
  const float number = std::min(static_cast<float>(saved), kHighestLevelNumber);
  // With an authored range of 1 to 50 and level 60 saved, top is 60 + 49 = 109.
  const float top = std::clamp(number + (authoredMax - authoredMin), authoredMax, kHighestLevelNumber);
  // A new range can move the value; unguarded, that move would be saved as a pick.
  isSyncing = true;
  s->SetRange(authoredMin, std::max(top, authoredMin));
  s->SetValueWithoutNotify(number);
  isSyncing = false;
  ShowNumber(saved);
}

void LevelSelectSlider::ShowNumber(int64_t number) {
  if (engine::Text* label = levelIndexLabel.Get()) label->SetText(std::to_string(number));
}

int32_t LevelSelectSlider::Truncate(float value) {
  // Towards zero, like a cast; the range keeps it well within int.
  return static_cast<int32_t>(std::trunc(std::clamp(value, 1.0f, kHighestLevelNumber)));
}

void LevelSelectSlider::OnValueChanged(float value) {
  if (isSyncing) return;
  const int32_t number = Truncate(value);
  ShowNumber(number);
  GameState::Default().Get<LevelIndexSavable>().SetValue(number - 1);
  LevelTransitionStarted().Invoke();
}
