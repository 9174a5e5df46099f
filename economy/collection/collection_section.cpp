/*
 * Picks the cars of one type out of the collection and deals them to the slots by index.
 * Afterwards it shows or hides itself as section events name its type or another, and featuring a
 * car on the way up updates whatever listens for the featured car.
 */
#include "economy/collection/collection_section.hpp"

#include "engine/game_object.hpp"
#include "localization/localization_manager.hpp"

std::string CollectionSection::TitleKey(CollectibleType sectionType) {
  return "CollectionSection" + std::string(ToString(sectionType));
}

void CollectionSection::SetElements(const std::vector<CollectionElement*>& slots) {
  elements.clear();
  for (CollectionElement* e : slots) elements.emplace_back(e);
}

void CollectionSection::Awake() {
  subscriptions.Add(CollectionSectionChanged::Subscribe<&CollectionSection::OnCollectionSectionChanged>(this));
}

void CollectionSection::Initialize(const Collection* collection) {
  // Cleared first, so another call refills the list and does not append to it.
  collectibles.clear();
  if (collection)
    for (Collectible* c : collection->Collectibles())
      if (c && c->Type() == type) collectibles.emplace_back(c);
  if (type != CollectibleType::Currency) {
    gameObject().SetActive(false);
  } else {
    gameObject().SetActive(true);
    FeatureFirst();
  }
  if (engine::Text* title = titleText.Get()) title->SetText(LocalizationManager::Localize(TitleKey(type)));
  // With 3 cars and 5 slots, slots 0 to 2 get cars, while 3 and 4 get null and hide.
  for (size_t i = 0; i < elements.size(); ++i)
    if (CollectionElement* slot = elements[i].Get()) slot->Initialize(i < collectibles.size() ? collectibles[i].Get() : nullptr);
}

void CollectionSection::FeatureFirst() const {
  // An empty section still sends the event, with an empty handle, so the card and score of the
  // previous car go away.
  CollectionElementFeatured(collectibles.empty() ? engine::Handle<Collectible>() : collectibles.front()).Invoke();
}

void CollectionSection::OnCollectionSectionChanged(const CollectionSectionChanged& e) {
  if (e.Type != type) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  FeatureFirst();
}
