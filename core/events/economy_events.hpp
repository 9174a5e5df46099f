#pragma once
// Rewards and the collection.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/enums.hpp"
#include "core/event_bus.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

class Collectible;

struct RewardPanelRequested final : Ondrel::Event<RewardPanelRequested> {
  static constexpr const char* kName = "RewardPanelRequested";
  RewardPanelRequested() = default;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct CollectibleUnlocked final : Ondrel::Event<CollectibleUnlocked> {
  static constexpr const char* kName = "CollectibleUnlocked";
  explicit CollectibleUnlocked(engine::Handle<::Collectible> collectible) : Collectible(std::move(collectible)) {}
  engine::Handle<::Collectible> Collectible;
  std::string CollectibleId() const;
  ::CollectibleType GetCollectibleType() const;
  bool IsAnalyticsEvent() const override { return true; }
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct CollectionElementFeatured final : Ondrel::Event<CollectionElementFeatured> {
  static constexpr const char* kName = "CollectionElementFeatured";
  explicit CollectionElementFeatured(engine::Handle<::Collectible> collectible) : Collectible(std::move(collectible)) {}
  engine::Handle<::Collectible> Collectible;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct CollectionSectionChanged final : Ondrel::Event<CollectionSectionChanged> {
  static constexpr const char* kName = "CollectionSectionChanged";
  explicit CollectionSectionChanged(::CollectibleType type) : Type(type) {}
  ::CollectibleType Type;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};
