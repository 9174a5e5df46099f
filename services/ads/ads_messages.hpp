#pragma once
// The toast that tells the player why a rewarded ad was not shown: no ad
// ready, or no connection. Other results and other ad types show nothing.
// A toast makes its message label the only visible one, shows its content
// and hides it again after ToastSeconds of real time (Clock::UnscaledFrame,
// like every interface animation); a new toast restarts the time.
#include <string_view>

#include "core/enums.hpp"
#include "core/event_bus.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/routine.hpp"

struct AdFinished;

class AdsMessages final : public engine::Behaviour<AdsMessages> {
 public:
  enum class Message { None, NotReady, NoConnection };

  AdsMessages() = default;
  AdsMessages(const AdsMessages& other) : Behaviour(other), toastSeconds(other.toastSeconds) {}

  static Message MessageFor(AdType type, AdResult result);
  // The localization key of a message; empty for None.
  static std::string_view TextKey(Message message);

  // Authored references: the two labels and the block the toast shows.
  void SetNotReadyMessage(engine::GameObject* label) { notReadyMessage = label; }
  void SetNoConnectionMessage(engine::GameObject* label) { noConnectionMessage = label; }
  void SetContent(engine::GameObject* object) { content = object; }
  // Show and hide animation together, by default two of 0.25 s.
  void SetToastSeconds(float seconds) { toastSeconds = seconds; }

  Message CurrentMessage() const { return current; }
  bool IsShowing() const { return showing; }
  int ToastCount() const { return toasts; }

 protected:
  void Awake() override;
  void Start() override { SetShowing(false); }
  void OnDestroy() override { adFinished.Reset(); }

 private:
  void OnAdFinished(const AdFinished& result);
  void Toast(Message message);
  void SetShowing(bool on);
  engine::Routine HideAfterToast();

  engine::Handle<engine::GameObject> notReadyMessage;
  engine::Handle<engine::GameObject> noConnectionMessage;
  engine::Handle<engine::GameObject> content;
  float toastSeconds = 0.5f;
  Message current = Message::None;
  bool showing = false;
  int toasts = 0;
  engine::RoutineId hideRoutine;
  Ondrel::Subscription adFinished;
};
