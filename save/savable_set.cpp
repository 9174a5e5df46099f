/*
 * Loads the set before subscribing to the bus, then answers a changed savable with a full write
 * and changed prefs with a reload.
 */
#include "save/savable_set.hpp"

#include "core/events/service_events.hpp"

SavableSet::SavableSet(std::string key) : serializer(std::move(key)) {
  savables = serializer.Deserialize();
  subscriptions.Add(SavableChanged::Subscribe<&SavableSet::OnSavableChanged>(this));
  subscriptions.Add(PrefsChanged::Subscribe<&SavableSet::OnPrefsChanged>(this));
}

SavableSet::~SavableSet() = default;

void SavableSet::Write() { serializer.Serialize(savables); }

void SavableSet::WritePending() {
  if (serializer.HasPendingWrite()) Write();
}

void SavableSet::Reload() {
  std::vector<std::unique_ptr<Savable>> loaded = serializer.Deserialize();
  // Only the pointers move, so each replaced object keeps its address; retired is not emptied
  // before the set is destroyed.
  for (auto& savable : savables) retired.push_back(std::move(savable));
  savables = std::move(loaded);
}

void SavableSet::OnSavableChanged(const SavableChanged&) { Write(); }

void SavableSet::OnPrefsChanged(const PrefsChanged&) { Reload(); }
