#pragma once
// The collection screen: opens on CollectionPanelRequested and closes on
// BackToHomeRequested. Its sections fill once per run, at the first
// opening; later unlocks reach the slots through their events. The large
// featured card follows whichever car is featured.
#include <vector>

#include "core/events/economy_events.hpp"
#include "core/events/navigation_events.hpp"
#include "economy/collection/collection_element.hpp"
#include "economy/collection/collection_section.hpp"
#include "engine/handle.hpp"
#include "ui/panels/panel.hpp"
#include "ui/widgets/subscriptions.hpp"

class CollectionPanel : public engine::Behaviour<CollectionPanel, Panel> {
 public:
  CollectionPanel() = default;
  CollectionPanel(const CollectionPanel& other)
      : Behaviour(other), sections(other.sections), featuredElement(other.featuredElement) {}

  void Show(bool shouldAnimate) override;
  bool IsInitialized() const { return isInitialized; }

  // Authored references.
  void SetSections(const std::vector<CollectionSection*>& all);
  void SetFeaturedElement(CollectionElement* element) { featuredElement = element; }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void InitializeSections();
  void OnCollectionElementFeatured(const CollectionElementFeatured& e);

  std::vector<engine::Handle<CollectionSection>> sections;
  engine::Handle<CollectionElement> featuredElement;
  bool isInitialized = false;
  Subscriptions subscriptions;
};
