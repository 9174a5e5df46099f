#pragma once
// One slot of the collection screen (or its large featured card): the
// picture of a car, tinted and marked with a lock while the car is locked,
// and a border while it is the featured one. A click features its car. A
// slot without a car hides itself.
#include "core/events/economy_events.hpp"
#include "economy/collectible.hpp"
#include "economy/preview_image.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/ui/graphic.hpp"
#include "ui/widgets/subscriptions.hpp"

class CollectionElement : public engine::Behaviour<CollectionElement> {
 public:
  CollectionElement() = default;
  CollectionElement(const CollectionElement& other)
      : Behaviour(other),
        previewImage(other.previewImage),
        lockIcon(other.lockIcon),
        lockedColor(other.lockedColor),
        featuredBorder(other.featuredBorder) {}

  // Shows `shown` (null: nothing, and the element hides).
  void Initialize(Collectible* shown);
  void UpdatePreview();
  Collectible* GetCollectible() const { return collectible.Get(); }
  // A click: features this element's car (nothing without one).
  void Click();

  // Authored references and settings.
  void SetPreviewImage(PreviewImage* image) { previewImage = image; }
  void SetLockIcon(engine::GameObject* icon) { lockIcon = icon; }
  void SetLockedColor(engine::Color color) { lockedColor = color; }
  void SetFeaturedBorder(engine::Graphic* border) { featuredBorder = border; }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }
  void OnPointerClick(const engine::PointerEventData&) override { Click(); }

 private:
  void OnCollectionElementFeatured(const CollectionElementFeatured& e);
  void OnCollectibleUnlocked(const CollectibleUnlocked&) { UpdatePreview(); }

  engine::Handle<PreviewImage> previewImage;
  engine::Handle<engine::GameObject> lockIcon;
  engine::Color lockedColor{0.3f, 0.32f, 0.4f, 1};
  engine::Handle<engine::Graphic> featuredBorder;
  engine::Handle<Collectible> collectible;
  Subscriptions subscriptions;
};
