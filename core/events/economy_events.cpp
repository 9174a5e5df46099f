#include "core/events/economy_events.hpp"

#include "core/collectible_identity.hpp"

void RewardPanelRequested::VisitFields(Ondrel::FieldVisitor&) const {}

std::string CollectibleUnlocked::CollectibleId() const {
  auto* c = dynamic_cast<const CollectibleIdentity*>(engine::ObjectRegistry::Resolve(Collectible.IdOf()));
  return c ? c->UniqueId() : std::string();
}

::CollectibleType CollectibleUnlocked::GetCollectibleType() const {
  auto* c = dynamic_cast<const CollectibleIdentity*>(engine::ObjectRegistry::Resolve(Collectible.IdOf()));
  return c ? c->GetCollectibleType() : ::CollectibleType::None;
}

void CollectibleUnlocked::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Object("Collectible", Collectible.IdOf());
  v.String("CollectibleId", CollectibleId(), true);
  v.Enum("CollectibleType", static_cast<int32_t>(GetCollectibleType()), ToString(GetCollectibleType()), true);
}

void CollectionElementFeatured::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Object("Collectible", Collectible.IdOf());
}

void CollectionSectionChanged::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Enum("Type", static_cast<int32_t>(Type), ToString(Type), false);
}
