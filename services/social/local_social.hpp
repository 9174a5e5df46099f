#pragma once
// The local social backend: it only counts what it is told, for a developer
// (and a test) to read. Shared() is the process's one instance, which, like
// a real service, stays initialised when the game scene is built again.
#include <memory>

#include "services/social/social_sdk.hpp"

class LocalSocial final : public SocialSdk {
 public:
  static std::shared_ptr<LocalSocial> Shared();

  bool IsInitialized() const override { return initialized; }
  void Initialize() override { initialized = true; }
  void ActivateApp() override {
    if (initialized) ++activations;
  }
  int Activations() const { return activations; }

 private:
  bool initialized = false;
  int activations = 0;
};
