/*
 * Offers the player's state as parameters whose values are worked out when a report asks for them,
 * not when they are registered. Awake gathers the unlockable items and must run before Start,
 * which publishes the registrations and skips the progress one when no collection was found.
 */
#include "services/analytics/template_analytics_parameters.hpp"

#include <cstdint>
#include <cstdio>

#include "core/events/service_events.hpp"
#include "core/singletons.hpp"
#include "economy/collection.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

std::string TemplateAnalyticsParameters::FormatUnlockProgress(size_t unlocked, size_t unlockable) {
  if (unlockable == 0) return "NaN";
  // Hundredths rounded half up, in integers: no locale, no binary fraction.
  const uint64_t hundredths =
      (static_cast<uint64_t>(unlocked) * 200 + unlockable) / (2 * static_cast<uint64_t>(unlockable));
  // 1 of 3 gives (200 + 3) / 6 = 33, so "0.33"; 2 of 3 gives (400 + 3) / 6 = 67, so "0.67". The
  // two-digit padding keeps 5 of 100 at "0.05".
  char text[32];
  std::snprintf(text, sizeof text, "%llu.%02llu", static_cast<unsigned long long>(hundredths / 100),
                static_cast<unsigned long long>(hundredths % 100));
  return text;
}

std::string TemplateAnalyticsParameters::CalculateUnlockProgress() const {
  size_t unlocked = 0;
  // A handle that yields null is not counted as unlocked but still counts in the total.
  for (const auto& collectible : unlocks)
    if (const Collectible* c = collectible.Get(); c && c->IsUnlocked()) ++unlocked;
  return FormatUnlockProgress(unlocked, unlocks.size());
}

void TemplateAnalyticsParameters::Awake() {
  const Collection* collection = Collection::Find();  // none when the bundle holds two and the content chose none
  hasCollection = collection != nullptr;
  unlocks.clear();
  if (!collection) return;
  for (Collectible* c : collection->Collectibles())
    if (c && c->Type() != CollectibleType::None) unlocks.emplace_back(c);
}

void TemplateAnalyticsParameters::Start() {
  AnalyticsParameterRegistered::Invoke(AnalyticsParameterRegistered(
      "Currency", [] { return std::to_string(GameState::Default().Get<CurrencySavable>().Value()); }));
  AnalyticsParameterRegistered::Invoke(AnalyticsParameterRegistered(
      "LevelIndex", [] { return std::to_string(GameState::Default().Get<LevelIndexSavable>().Value()); }));
  if (!hasCollection) return;
  // The hub keeps this function and may call it after the component is gone, so it captures a
  // handle to test instead of a bare this.
  engine::Handle<TemplateAnalyticsParameters> self(this);
  AnalyticsParameterRegistered::Invoke(AnalyticsParameterRegistered("UnlockProgress", [self] {
    const TemplateAnalyticsParameters* parameters = self.Get();
    return parameters ? parameters->CalculateUnlockProgress() : std::string("NaN");
  }));
}
