#pragma once
// The slots of one kind of car on the collection screen (free, reward or
// shop cars), in collection order. The shop section is the one shown when
// the screen first opens; a tab switches sections, and the section that
// comes up features its first car (none when it has no car). Cars beyond
// the number of slots are not shown.
#include <string>
#include <vector>

#include "core/enums.hpp"
#include "core/events/economy_events.hpp"
#include "economy/collectible.hpp"
#include "economy/collection.hpp"
#include "economy/collection/collection_element.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/ui/text.hpp"
#include "ui/widgets/subscriptions.hpp"

class CollectionSection : public engine::Behaviour<CollectionSection> {
 public:
  CollectionSection() = default;
  CollectionSection(const CollectionSection& other)
      : Behaviour(other), titleText(other.titleText), elements(other.elements), type(other.type) {}

  // Fills the section from `collection` (null: no cars) and shows it only
  // when it is the shop section.
  void Initialize(const Collection* collection);
  CollectibleType Type() const { return type; }
  const std::vector<engine::Handle<Collectible>>& Collectibles() const { return collectibles; }
  // The localization key of the title of a section of this type.
  static std::string TitleKey(CollectibleType sectionType);

  // Authored references and settings.
  void SetTitleText(engine::Text* text) { titleText = text; }
  void SetElements(const std::vector<CollectionElement*>& slots);
  void SetType(CollectibleType sectionType) { type = sectionType; }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnCollectionSectionChanged(const CollectionSectionChanged& e);
  void FeatureFirst() const;

  engine::Handle<engine::Text> titleText;
  std::vector<engine::Handle<CollectionElement>> elements;
  CollectibleType type = CollectibleType::None;
  std::vector<engine::Handle<Collectible>> collectibles;
  Subscriptions subscriptions;
};
