/*
 * Keeps a looked-up text beside a subscription whose callback holds this object's address, so a
 * bound object has to stay in place for as long as it is subscribed.
 */
#include "localization/localized_format.hpp"

#include <utility>

#include "core/events/navigation_events.hpp"
#include "localization/localization_manager.hpp"

void LocalizedFormat::Bind(std::string formatKey, std::function<void()> changed) {
  key = std::move(formatKey);
  Look();
  subscription = LocalizationChanged::Subscribe([this, changed = std::move(changed)](const LocalizationChanged&) {
    Look();
    if (changed) changed();
  });
}

void LocalizedFormat::Look() {
  if (!key.empty()) format = LocalizationManager::Localize(key);
}
