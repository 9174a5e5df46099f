#pragma once
// The small notice that the player's progress cannot be saved: a chip that
// pops in when saving fails (SaveFailed), stays for a few seconds of real
// time and pops out again, or at once when saving works again
// (SaveRecovered). It never takes input: the game goes on under it.
#include "core/event_bus.hpp"
#include "engine/component.hpp"
#include "ui/panels/panel.hpp"
#include "ui/widgets/subscriptions.hpp"

struct SaveFailed;
struct SaveRecovered;

class SaveFailedNotice final : public engine::Behaviour<SaveFailedNotice, Panel> {
 public:
  SaveFailedNotice() = default;
  SaveFailedNotice(const SaveFailedNotice& other) : Behaviour(other), showSeconds(other.showSeconds) {}

  // Authored: how long the notice stays between its two animations.
  void SetShowSeconds(float seconds) { showSeconds = seconds; }
  float ShowSeconds() const { return showSeconds; }
  int ShownCount() const { return shownCount; }
  // Showing, shown or hiding: the chip is drawn.
  bool IsOnScreen() const;

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }
  void OnShow() override;

 private:
  void OnSaveFailed(const SaveFailed& e);
  void OnSaveRecovered(const SaveRecovered& e);
  engine::Routine HideLater();

  float showSeconds = 4;
  int shownCount = 0;
  engine::RoutineId hideRoutine;
  Subscriptions subscriptions;
};
