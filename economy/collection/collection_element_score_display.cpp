#include "economy/collection/collection_element_score_display.hpp"

#include "economy/collectible.hpp"
#include "engine/game_object.hpp"
#include "localization/localization_manager.hpp"
#include "scoring/car_scoring.hpp"
#include "ui/counters/composite_format.hpp"

void CollectionElementScoreDisplay::Awake() {
  valueText = gameObject().GetComponentInChildren<engine::Text>(true);
  if (const engine::Text* label = valueText.Get()) formatString = LocalizationManager::Localize(label->GetText());
  subscriptions.Add(
      CollectionElementFeatured::Subscribe<&CollectionElementScoreDisplay::OnCollectionElementFeatured>(this));
}

void CollectionElementScoreDisplay::OnCollectionElementFeatured(const CollectionElementFeatured& e) {
  const Collectible* featured = e.Collectible.Get();
  if (!featured) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  const CarScoring* scoring = featured->GetComponent<CarScoring>();
  if (engine::Text* label = valueText.Get())
    label->SetText(FormatComposite(formatString, static_cast<long long>(scoring ? scoring->Score() : 0)));
}
