/*
 * Connects the displays to game events and saved state. The score, combo and progress handlers
 * take their numbers from the event, while currency and the level number use it only as a signal
 * and read the saved state again. Each creation hook finds its widgets before it subscribes, so a
 * handler does not run ahead of them. The handlers are bound to the component, so its destroy hook
 * has to clear the subscriptions.
 */
#include "engine/game_object.hpp"
#include "localization/localization_manager.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "ui/counters/close_call_counter.hpp"
#include "ui/counters/combo_multiplier_counter.hpp"
#include "ui/counters/composite_format.hpp"
#include "ui/counters/currency_counter.hpp"
#include "ui/counters/level_index_display.hpp"
#include "ui/counters/level_progress_bar.hpp"
#include "ui/counters/score_counter.hpp"

void ScoreCounter::OnCreated() {
  Counter::OnCreated();
  subscriptions.Add(ScoreAdded::Subscribe<&ScoreCounter::OnScoreAdded>(this));
  subscriptions.Add(LevelStarted::Subscribe<&ScoreCounter::OnLevelStarted>(this));
}

void CloseCallCounter::OnCreated() {
  Counter::OnCreated();
  subscriptions.Add(CarSteerCompleted::Subscribe<&CloseCallCounter::OnCarSteerCompleted>(this));
  subscriptions.Add(LevelStarted::Subscribe<&CloseCallCounter::OnLevelStarted>(this));
}

void CurrencyCounter::OnCreated() {
  Counter::OnCreated();
  // The saved amount appears without a count; only later changes are animated.
  Initialize(GameState::Default().Get<CurrencySavable>().Value());
  subscriptions.Add(SavableChanged::Subscribe<&CurrencyCounter::OnSavableChanged>(this));
}

void CurrencyCounter::OnSavableChanged(const SavableChanged& e) {
  // The event is raised for other savables too, so those are filtered out by type.
  if (!dynamic_cast<const CurrencySavable*>(e.Savable.Get())) return;
  Set(GameState::Default().Get<CurrencySavable>().Value());
}

void ComboMultiplierCounter::Awake() {
  counter = gameObject().GetComponentInChildren<Counter>(true);
  // The subscriptions last until destruction rather than until the object is hidden, because the
  // handler that shows it again has to run while it is inactive.
  subscriptions.Add(ComboMultiplierChanged::Subscribe<&ComboMultiplierCounter::OnComboMultiplierChanged>(this));
  subscriptions.Add(LevelStarted::Subscribe<&ComboMultiplierCounter::OnLevelStarted>(this));
}

void ComboMultiplierCounter::OnComboMultiplierChanged(const ComboMultiplierChanged& e) {
  // Activation comes before Set, which animates only on an active object: a multiplier of 2 shows
  // the object and then counts.
  gameObject().SetActive(e.ComboMultiplier > 1);
  if (Counter* c = counter.Get()) c->Set(e.ComboMultiplier);
}

void ComboMultiplierCounter::OnLevelStarted(const LevelStarted&) {
  gameObject().SetActive(false);
  if (Counter* c = counter.Get()) c->Set(0);
}

void LevelProgressBar::OnCreated() {
  ProgressBar::OnCreated();
  // With 12 required passes, a total of 3 sets the bar to 0.25.
  subscriptions.Add(LevelStarted::Subscribe<&LevelProgressBar::OnLevelStarted>(this));
  subscriptions.Add(LevelProgressAdded::Subscribe<&LevelProgressBar::OnLevelProgressAdded>(this));
}

void LevelIndexDisplay::Awake() {
  WidgetText* label = gameObject().GetComponentInChildren<WidgetText>(true);
  text = label;
  // The key is kept here because Refresh overwrites the label's text with the formatted result.
  if (label) key = label->GetText();
  subscriptions.Add(LevelTransitionStarted::Subscribe([this](const LevelTransitionStarted&) { Refresh(); }));
}

void LevelIndexDisplay::Refresh() {
  WidgetText* label = text.Get();
  if (!label) return;
  // Widened before the additions so that a large index cannot overflow int; index 4 with offset 0
  // shows 5.
  const long long number = static_cast<long long>(GameState::Default().Get<LevelIndexSavable>().Value()) + offset + 1;
  label->SetText(FormatComposite(LocalizationManager::Localize(key), number));
}
