#pragma once
// The settings screen's "Back up progress" and "Restore progress" buttons:
// each opens its dialog through the button on its own object.
#include "core/events/navigation_events.hpp"
#include "engine/component.hpp"
#include "ui/screens/click_binding.hpp"

template <class Request>
class RequestButton : public engine::Behaviour<RequestButton<Request>> {
 public:
  void Click() { Request().Invoke(); }

 protected:
  void Awake() override {
    BindClick<&RequestButton::Click>(this->template GetComponent<engine::Button>(), this, clicks);
  }

 private:
  UiConnections clicks;
};

using ProgressBackupButton = RequestButton<ProgressBackupRequested>;
using ProgressRestoreButton = RequestButton<ProgressRestoreRequested>;
