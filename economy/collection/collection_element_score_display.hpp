#pragma once
// The score of the featured car, in the format its label authored (a
// localization key with "{0}" for the score). Hides while no car is
// featured.
#include <string>

#include "core/events/economy_events.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/ui/text.hpp"
#include "ui/widgets/subscriptions.hpp"

class CollectionElementScoreDisplay : public engine::Behaviour<CollectionElementScoreDisplay> {
 public:
  CollectionElementScoreDisplay() = default;
  CollectionElementScoreDisplay(const CollectionElementScoreDisplay& other) : Behaviour(other) {}

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnCollectionElementFeatured(const CollectionElementFeatured& e);

  engine::Handle<engine::Text> valueText;
  std::string formatString;
  Subscriptions subscriptions;
};
