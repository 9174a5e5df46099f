/*
 * Turns each featured event into score text: the handler stores the car's score and Show() writes
 * it through the bound format. The score stays in a field because the format's callback runs
 * Show() with no car at hand.
 */
#include "economy/collection/collection_element_score_display.hpp"

#include "economy/collectible.hpp"
#include "engine/game_object.hpp"
#include "scoring/car_scoring.hpp"
#include "ui/counters/composite_format.hpp"

void CollectionElementScoreDisplay::Awake() {
  valueText = gameObject().GetComponentInChildren<engine::Text>(true);
  // The label's text must be taken as the format before Show() first overwrites it.
  if (const engine::Text* label = valueText.Get()) format.Bind(label->GetText(), [this] { Show(); });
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
  // A car without a CarScoring shows 0.
  shownScore = scoring ? scoring->Score() : 0;
  Show();
}

void CollectionElementScoreDisplay::Show() {
  if (engine::Text* label = valueText.Get()) label->SetText(FormatComposite(format.Format(), shownScore));
}
