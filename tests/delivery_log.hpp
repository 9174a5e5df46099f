/*
 * Records a chosen set of events as text, so that a test can compare a whole sequence at once. The
 * constructor subscribes one listener per event type; each delivery appends the event's name plus
 * an optional description to one shared list. Only deliveries made while the log exists are seen,
 * so create it before the action under test.
 */
#pragma once
// The events of the level loop in the order their listeners receive them
// (a record's consequences come after it), by name with their deciding
// fields: "PauseToggled(true)", "LevelFinished(Failed,345)",
// "AdFinished(Watched,Revive)".
#include <algorithm>
#include <string>
#include <vector>

#include "core/event_bus.hpp"
#include "core/events/all.hpp"

class DeliveryLog {
 public:
  DeliveryLog() {
    Track<CarCrashed>();
    Track<CameraShakeRequested>();
    Track<CameraBlinkRequested>();
    Track<LevelFinished>([](const LevelFinished& e) {
      return "(" + std::string(ToString(e.LevelResult)) + "," + std::to_string(e.TotalScore) + ")";
    });
    Track<PauseToggled>([](const PauseToggled& e) { return std::string(e.IsPaused ? "(true)" : "(false)"); });
    Track<VibrationRequested>(
        [](const VibrationRequested& e) { return "(" + std::string(ToString(e.VibrationType)) + ")"; });
    Track<AdLureShown>([](const AdLureShown& e) { return "(" + e.SourceId.ToString() + ")"; });
    Track<AdRequested>([](const AdRequested& e) { return "(" + e.SourceId.ToString() + ")"; });
    Track<AdFinished>(
        [](const AdFinished& e) { return "(" + std::string(ToString(e.AdResult)) + "," + e.SourceId.ToString() + ")"; });
    Track<ReviveUsed>();
    Track<ReviveDeclined>();
    Track<LevelSummaryStarted>();
    Track<LevelSummaryFinished>();
    Track<RewardPanelRequested>();
    Track<CollectibleUnlocked>([](const CollectibleUnlocked& e) { return "(" + e.CollectibleId() + ")"; });
  }

  // Hands over the entries and leaves the list empty, while the subscriptions stay. The next call
  // returns just what came since.
  std::vector<std::string> Take() { return std::exchange(entries, {}); }
  // Matches whole entries, so the bracketed part has to be given too.
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
  }
  bool Has(const std::string& entry) const { return Count(entry) > 0; }

 private:
  template <class T, class Describe>
  void Track(Describe describe) {
    // The listener captures this, so the log must stay where it was built.
    subscriptions.Add(
        T::Subscribe([this, describe](const T& e) { entries.push_back(std::string(T::kName) + describe(e)); }));
  }
  template <class T>
  void Track() {
    Track<T>([](const T&) { return std::string(); });
  }

  std::vector<std::string> entries;
  // Declared after entries and so destroyed before it.
  Ondrel::SubscriptionSet subscriptions;
};
