#pragma once
// The game's version on the label of its own object: the label's authored
// text is a localization key whose text has {0} for the version string.
#include "engine/component.hpp"

class AppVersionDisplay final : public engine::Behaviour<AppVersionDisplay> {
 public:
  AppVersionDisplay() = default;
  AppVersionDisplay(const AppVersionDisplay& other) : Behaviour(other) {}

 protected:
  void Awake() override;
};
