/*
 * Keeps one car slot in step with two broadcasts: an unlock redraws the slot, whichever car it was
 * for, and a featured event changes only the border. A click sends that same featured event, so
 * the slot's own border changes through its subscription and not in Click().
 */
#include "economy/collection/collection_element.hpp"

#include "engine/game_object.hpp"

void CollectionElement::Awake() {
  subscriptions.Add(CollectionElementFeatured::Subscribe<&CollectionElement::OnCollectionElementFeatured>(this));
  subscriptions.Add(CollectibleUnlocked::Subscribe<&CollectionElement::OnCollectibleUnlocked>(this));
}

void CollectionElement::Initialize(Collectible* shown) {
  collectible = shown;
  UpdatePreview();
}

void CollectionElement::UpdatePreview() {
  const Collectible* shown = collectible.Get();
  if (!shown) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  const bool unlocked = shown->IsUnlocked();
  if (PreviewImage* image = previewImage.Get()) {
    image->SetPicture(shown->Preview());
    image->SetTint(unlocked ? engine::Color{1, 1, 1, 1} : lockedColor);
  }
  if (engine::GameObject* icon = lockIcon.Get()) icon->SetActive(!unlocked);
}

void CollectionElement::Click() {
  if (Collectible* shown = collectible.Get()) CollectionElementFeatured(shown).Invoke();
}

void CollectionElement::OnCollectionElementFeatured(const CollectionElementFeatured& e) {
  // Without the null test, an event carrying no car would equal an empty slot and light its
  // border.
  if (engine::Graphic* border = featuredBorder.Get())
    border->SetEnabled(collectible.Get() != nullptr && e.Collectible.Get() == collectible.Get());
}
