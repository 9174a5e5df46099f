/*
 * Keeps a label's key apart from the text shown, so that the label can be translated repeatedly.
 * Enabling translates and subscribes, and each language change repeats the same step. Disabling
 * drops the subscription, so the next enable has to catch up.
 */
#include "localization/localize_text.hpp"

#include "engine/game_object.hpp"
#include "localization/localization_manager.hpp"

LocalizeText::LocalizeText(const LocalizeText& other)
    : Behaviour(other), hasKey(other.hasKey), key(other.key), shownText(other.shownText) {}

void LocalizeText::OnEnable() {
  LocalizeLabel();
  localizationChanged = LocalizationChanged::Subscribe<&LocalizeText::OnLocalizationChanged>(this);
}

// A label added to the object after this component was enabled is picked up
// before the first frame.
void LocalizeText::Start() {
  if (!hasKey) LocalizeLabel();
}

void LocalizeText::OnDisable() { localizationChanged.Reset(); }

void LocalizeText::OnLocalizationChanged(const LocalizationChanged&) { LocalizeLabel(); }

TextTarget* LocalizeText::FindLabel() {
  // The plain pointer is used only while the handle to the same component still resolves.
  if (labelComponent) return label;
  label = gameObject().GetComponent<TextTarget>();
  labelComponent = dynamic_cast<engine::Component*>(label);
  return labelComponent ? label : nullptr;
}

void LocalizeText::LocalizeLabel() {
  TextTarget* target = FindLabel();
  if (!target) return;
  const std::string& current = target->GetText();
  // With key "BackButton" shown as "Back", a label still reading "Back" keeps its key; any other
  // text replaces it.
  if (!hasKey || current != shownText) {
    key = current;
    hasKey = true;
  }
  if (key.empty()) {
    shownText.clear();
    return;
  }
  shownText.assign(LocalizationManager::LocalizeView(key));  // into the kept storage
  if (target->GetText() != shownText) target->SetText(shownText);
}
