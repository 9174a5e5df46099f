#pragma once
// Shared pieces of the economy tests: an animation that counts its plays and
// stops, a button inside its own group, and the saved values the summary and
// the rewards read and write.
#include <cstdint>

#include "delivery_log.hpp"
#include "ui/panels/ui_animation.hpp"
#include "ui/ui_save_fixture.hpp"
#include "engine/ui/button.hpp"

class CountingAnimation : public engine::Behaviour<CountingAnimation, UIAnimation> {
 public:
  void Play() override {
    UIAnimation::Play();
    ++plays;
  }
  void Stop() override {
    UIAnimation::Stop();
    ++stops;
  }
  int plays = 0;
  int stops = 0;
};

struct GroupedButton {
  engine::CanvasGroup* group = nullptr;
  engine::Button* button = nullptr;
};

class EconomyTest : public UiSaveTest {
 protected:
  EconomyTest() { ScoreAdded(0, 0, {}).Invoke(); }  // Last outlives a test

  static GroupedButton MakeButton(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& holder = parent.AddChild(name + "Group");
    GroupedButton b;
    b.group = &holder.AddComponent<engine::CanvasGroup>();
    b.button = &holder.AddChild(name).AddComponent<engine::Button>();
    return b;
  }
  static int32_t Currency() { return GameState::Default().Get<CurrencySavable>().Value(); }
  static void SetCurrency(int32_t value) { GameState::Default().Get<CurrencySavable>().SetValue(value); }
  static int32_t RewardProgress() { return GameState::Default().Get<RewardProgressSavable>().Value(); }
  static void SetRewardProgress(int32_t value) { GameState::Default().Get<RewardProgressSavable>().SetValue(value); }
  static int32_t LevelIndex() { return GameState::Default().Get<LevelIndexSavable>().Value(); }
  static void FinishAd(AdResult result, const char* source) { AdFinished(AdType::Rewarded, result, source).Invoke(); }

  DeliveryLog events;
};
