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
  if (message != Message::None) Toast(message);
}

void AdsMessages::Toast(Message message) {
  current = message;
  ++toasts;
  if (engine::GameObject* label = noConnectionMessage.Get()) label->SetActive(message == Message::NoConnection);
  if (engine::GameObject* label = notReadyMessage.Get()) label->SetActive(message == Message::NotReady);
  SetShowing(true);
  StopRoutine(hideRoutine);
  hideRoutine = StartRoutine(HideAfterToast());
}

engine::Routine AdsMessages::HideAfterToast() {
  co_await engine::WaitSecondsRealtime(toastSeconds);
  SetShowing(false);
}

void AdsMessages::SetShowing(bool on) {
  showing = on;
  if (engine::GameObject* object = content.Get()) object->SetActive(on);
}
