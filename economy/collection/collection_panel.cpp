/*
 * Opens and closes the screen on navigation events and passes each featured car to the large card.
 * The sections are filled before the base panel's Show() runs.
 */
#include "economy/collection/collection_panel.hpp"

#include "economy/collection.hpp"

void CollectionPanel::SetSections(const std::vector<CollectionSection*>& all) {
  sections.clear();
  for (CollectionSection* s : all) sections.emplace_back(s);
}

void CollectionPanel::Awake() {
  // The two callbacks capture a handle, not this, and do nothing once it stops resolving.
  engine::Handle<CollectionPanel> self(this);
  subscriptions.Add(CollectionPanelRequested::Subscribe([self](const CollectionPanelRequested&) {
    if (CollectionPanel* p = self.Get()) p->Show(true);
  }));
  subscriptions.Add(BackToHomeRequested::Subscribe([self](const BackToHomeRequested&) {
    if (CollectionPanel* p = self.Get()) p->Hide(true);
  }));
  subscriptions.Add(CollectionElementFeatured::Subscribe<&CollectionPanel::OnCollectionElementFeatured>(this));
}

void CollectionPanel::Show(bool shouldAnimate) {
  // Filling again at a later opening would bring back the Currency section and lose the player's
  // tab.
  if (!isInitialized) {
    InitializeSections();
    isInitialized = true;
  }
  Panel::Show(shouldAnimate);
}

void CollectionPanel::InitializeSections() {
  const Collection* collection = Collection::Find();
  for (const auto& s : sections)
    if (CollectionSection* section = s.Get()) section->Initialize(collection);
}

void CollectionPanel::OnCollectionElementFeatured(const CollectionElementFeatured& e) {
  // An event without a car passes null, which hides the card.
  if (CollectionElement* featured = featuredElement.Get()) featured->Initialize(e.Collectible.Get());
}
