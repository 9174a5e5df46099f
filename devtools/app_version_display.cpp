/*
 * Replaces the label's text once, on waking.
 */
#include "devtools/app_version_display.hpp"

#include "engine/app_info.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/text.hpp"
#include "localization/localization_manager.hpp"
#include "ui/counters/composite_format.hpp"

void AppVersionDisplay::Awake() {
  engine::Text* text = GetComponent<engine::Text>();
  if (!text) return;
  // The key is overwritten by the result, so a second run would look up the finished text.
  text->SetText(FormatComposite(LocalizationManager::Localize(text->GetText()), engine::Application::Info().version));
}
