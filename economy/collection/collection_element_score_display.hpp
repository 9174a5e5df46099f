#pragma once
// The score of the featured car, in the format its label authored (a
// localization key with "{0}" for the score). Hides while no car is
// featured. A language change shows the score in the new language.
#include <string>

#include "core/events/economy_events.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/ui/text.hpp"
#include "localization/localized_format.hpp"
#include "ui/widgets/subscriptions.hpp"

class CollectionElementScoreDisplay : public engine::Behaviour<CollectionElementScoreDisplay> {
 public:
  CollectionElementScoreDisplay() = default;
  CollectionElementScoreDisplay(const CollectionElementScoreDisplay& other) : Behaviour(other) {}

 protected:
  void Awake() override;
  void OnDestroy() override {
    subscriptions.Clear();
    format.Unbind();
  }

 private:
  void OnCollectionElementFeatured(const CollectionElementFeatured& e);
  void Show();

  engine::Handle<engine::Text> valueText;
  LocalizedFormat format;
  long long shownScore = 0;
  Subscriptions subscriptions;
};
