/*
 * Turns the result of a rewarded ad into a short toast: the AdFinished handler picks a message,
 * switches the labels and shows the panel, and OnShow hides it again.
 */
#include "services/ads/ads_messages.hpp"

#include "core/events/ad_events.hpp"
#include "localization/text_keys.hpp"

AdsMessages::Message AdsMessages::MessageFor(AdType type, AdResult result) {
  if (type != AdType::Rewarded) return Message::None;
  switch (result) {
    case AdResult::NoConnection: return Message::NoConnection;
    case AdResult::NotReady: return Message::NotReady;
    case AdResult::Skipped:
    case AdResult::Watched: return Message::None;
  }
  // Reached only by a value outside the listed results, which then stays silent.
  return Message::None;
}

std::string_view AdsMessages::TextKey(Message message) {
  switch (message) {
    case Message::NotReady: return TextKeys::AdsNotReadyMessage;
    case Message::NoConnection: return TextKeys::AdsNoConnectionMessage;
    case Message::None: return {};
  }
  return {};
}

void AdsMessages::Awake() { adFinished = AdFinished::Subscribe<&AdsMessages::OnAdFinished>(this); }

void AdsMessages::OnAdFinished(const AdFinished& result) {
  const Message message = MessageFor(result.AdType, result.AdResult);
  // Leaves before any state changes, so a silent result does not disturb the message or the count.
  if (message == Message::None) return;
  current = message;
  ++toasts;
  // Both labels are set each time, which turns off the one left by an earlier toast.
  if (engine::GameObject* label = noConnectionMessage.Get()) label->SetActive(message == Message::NoConnection);
  if (engine::GameObject* label = notReadyMessage.Get()) label->SetActive(message == Message::NotReady);
  Show(true);
}

void AdsMessages::OnShow() {
  Panel::OnShow();
  Hide(true);
}
