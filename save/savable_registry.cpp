/*
 * Turns the module and class name of a type tag into a function that makes a default savable of
 * that class. The table is filled at compile time from each class's own kTypeName, and a lookup
 * walks it from the front.
 */
#include "save/savable_registry.hpp"

#include <utility>

#include "save/collection_savable.hpp"
#include "save/game_state_savables.hpp"
#include "save/settings_savables.hpp"

namespace SaveSystem::Internal {
namespace {

template <class T>
std::unique_ptr<Savable> Make() {
  return std::make_unique<T>();
}

template <class T>
constexpr std::pair<std::string_view, SavableFactory> Entry() {
  return {T::kTypeName, &Make<T>};
}

// Get<T> can create and write a class that is not listed here, but the next load then drops its
// entry as unknown.
constexpr std::pair<std::string_view, SavableFactory> kSavableClasses[] = {
    Entry<AudioSettingSavable>(),      Entry<MusicSettingSavable>(),
    Entry<VibrationsSettingSavable>(), Entry<DeveloperModeSavable>(),
    Entry<FakeAdsSavable>(),           Entry<LevelIndexSavable>(),
    Entry<CurrencySavable>(),          Entry<RewardProgressSavable>(),
    Entry<PolicyAcceptedSavable>(),    Entry<LastUnlockedCollectibleSavable>(),
    Entry<CollectionSavable>(),        Entry<ColorSchemeSavable>(),
    Entry<ReducedMotionSavable>(),     Entry<PendingRandomUnlockSavable>(),
};

}  // namespace

SavableFactory FindSavableClass(std::string_view moduleName, std::string_view className) {
  if (moduleName != kModuleName) return nullptr;
  for (const auto& [name, factory] : kSavableClasses)
    if (name == className) return factory;
  return nullptr;
}

}  // namespace SaveSystem::Internal
