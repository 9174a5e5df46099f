#pragma once
// The secret spot: a row of taps, each less than `timeout` seconds after the
// one before, flips developer mode (DeveloperModeSavable, persisted) when it
// reaches `requiredClicksCount`; the row then goes on from one, so further
// taps without a pause flip it back after one tap fewer. Taps are timed on
// the unscaled clock, so a paused game does not matter. It counts the clicks
// of the button on its own object.
#include "engine/component.hpp"
#include "ui/widgets/ui_connections.hpp"

class DeveloperModeToggle final : public engine::Behaviour<DeveloperModeToggle> {
 public:
  DeveloperModeToggle() = default;
  DeveloperModeToggle(const DeveloperModeToggle& other)
      : Behaviour(other), requiredClicksCount(other.requiredClicksCount), timeout(other.timeout) {}

  // Authored settings.
  void SetRequiredClicksCount(int count) { requiredClicksCount = count > 0 ? count : 1; }
  void SetTimeout(float seconds) { timeout = seconds; }

  // One tap on the spot, at the current unscaled time.
  void Tap();
  int Counter() const { return counter; }

 protected:
  void Awake() override;
  void OnDestroy() override { clicks.Clear(); }

 private:
  int requiredClicksCount = 7;
  float timeout = 0.5f;
  int counter = 0;
  double lastClicked = 0;
  UiConnections clicks;
};
