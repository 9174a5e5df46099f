#pragma once
// A group of savables kept as one JSON document under one store key.
//
// Loads on construction and again on every PrefsChanged; rewrites and
// flushes its document on every SavableChanged (of any set, so one change
// rewrites every document of the game) and when Get<T> creates a savable.
// Loading publishes nothing.
//
// Callers fetch a savable with Get<T>() at each use instead of keeping it:
// a reload replaces every savable of the set. Replaced savables stay alive
// (detached, no longer written), so a reference or handle kept across a
// reload never dangles.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/event_bus.hpp"
#include "save/savable.hpp"
#include "save/savable_set_serializer.hpp"

struct SavableChanged;
struct PrefsChanged;

class SavableSet {
 public:
  explicit SavableSet(std::string key);
  ~SavableSet();
  SavableSet(const SavableSet&) = delete;
  SavableSet& operator=(const SavableSet&) = delete;

  // The first savable that is a T (or derives from it), in load-then-creation
  // order. When there is none, creates one with its default value, adds it
  // and writes the set.
  template <class T>
  T& Get();

  const std::string& Key() const { return serializer.Key(); }
  // Writes the document if the last write had to wait (see the serializer).
  void WritePending();
  // The savables in iteration order.
  const std::vector<std::unique_ptr<Savable>>& Savables() const { return savables; }

 private:
  void Write();
  void Reload();
  void OnSavableChanged(const SavableChanged& e);
  void OnPrefsChanged(const PrefsChanged& e);

  SaveSystem::Internal::SavableSetSerializer serializer;
  std::vector<std::unique_ptr<Savable>> savables;
  std::vector<std::unique_ptr<Savable>> retired;
  Ondrel::SubscriptionSet subscriptions;
};

template <class T>
T& SavableSet::Get() {
  static_assert(std::is_base_of_v<Savable, T>, "Get<T> fetches a savable class");
  static_assert(std::is_default_constructible_v<T>, "a savable class has a public parameterless constructor");
  for (const auto& savable : savables)
    if (T* found = dynamic_cast<T*>(savable.get())) return *found;
  auto created = std::make_unique<T>();
  T& result = *created;
  savables.push_back(std::move(created));
  Write();
  return result;
}
