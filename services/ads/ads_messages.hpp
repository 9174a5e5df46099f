#pragma once
// The toast that tells the player why a rewarded ad was not shown: no ad
// ready, or no connection. Other results and other ad types show nothing.
// A toast makes its message label the only visible one and pops the panel
// in; the moment the show animation ends it pops out again, so the message
// is on screen for the two animations (their length is the panel's setting).
// A new toast during one completes the running animation first.
#include <string_view>

#include "core/enums.hpp"
#include "core/event_bus.hpp"
#include "engine/handle.hpp"
#include "ui/panels/panel.hpp"

struct AdFinished;

class AdsMessages final : public engine::Behaviour<AdsMessages, Panel> {
 public:
  enum class Message { None, NotReady, NoConnection };

  AdsMessages() = default;
  AdsMessages(const AdsMessages& other)
      : Behaviour(other), notReadyMessage(other.notReadyMessage), noConnectionMessage(other.noConnectionMessage) {}

  static Message MessageFor(AdType type, AdResult result);
  // The localization key of a message; empty for None.
  static std::string_view TextKey(Message message);

  // Authored references: the two labels.
  void SetNotReadyMessage(engine::GameObject* label) { notReadyMessage = label; }
  void SetNoConnectionMessage(engine::GameObject* label) { noConnectionMessage = label; }

  Message CurrentMessage() const { return current; }
  int ToastCount() const { return toasts; }

 protected:
  void Awake() override;
  void OnDestroy() override { adFinished.Reset(); }
  void OnShow() override;

 private:
  void OnAdFinished(const AdFinished& result);

  engine::Handle<engine::GameObject> notReadyMessage;
  engine::Handle<engine::GameObject> noConnectionMessage;
  Message current = Message::None;
  int toasts = 0;
  Ondrel::Subscription adFinished;
};
