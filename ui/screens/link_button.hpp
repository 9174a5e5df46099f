#pragma once
// Buttons that open one page of the game's addresses in the system browser,
// through the button on their own object.
#include "engine/app_info.hpp"
#include "engine/component.hpp"
#include "ui/screens/click_binding.hpp"
#include "ui/screens/game_links.hpp"

class PolicyButton : public engine::Behaviour<PolicyButton> {
 public:
  void Click() { engine::Application::OpenUrl(GameLinks::Current().privacyPolicyUrl); }

 protected:
  void Awake() override { BindClick<&PolicyButton::Click>(GetComponent<WidgetButton>(), this); }
};

class TermsButton : public engine::Behaviour<TermsButton> {
 public:
  void Click() { engine::Application::OpenUrl(GameLinks::Current().termsOfServiceUrl); }

 protected:
  void Awake() override { BindClick<&TermsButton::Click>(GetComponent<WidgetButton>(), this); }
};
