#pragma once
// Starts the social service on creation, outside the authoring editor: an
// already initialised service hears of an app activation; otherwise it is
// initialised, with no completion callback (so that run reports no
// activation). It has no other effect on the game.
#include <memory>

#include "engine/component.hpp"
#include "services/social/social_sdk.hpp"

class SocialManager final : public engine::Behaviour<SocialManager> {
 public:
  explicit SocialManager(std::shared_ptr<SocialSdk> socialSdk = {}) : sdk(std::move(socialSdk)) {}

  SocialSdk* Sdk() const { return sdk.get(); }

 protected:
  void Awake() override;

 private:
  std::shared_ptr<SocialSdk> sdk;
};
