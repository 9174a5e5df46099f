#include "app/interface_player.hpp"

#include "app/autoplay_loop.hpp"

#include <algorithm>

#include "core/events/all.hpp"
#include "engine/time.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_event_system.hpp"
#include "engine/ui/ui_rect.hpp"
#include "input/pointer_input.hpp"

namespace app {

void InterfacePlayer::SetInterface(const InterfaceObjects& objects) {
  accept = objects.acceptButton;
  play = objects.playButton;
  back = objects.levelBackButton;
  rateDecline = objects.rateDeclineButton;
  settings = objects.settingsButton;
  settingsBack = objects.settingsBackButton;
}

void InterfacePlayer::Awake() {
  subscriptions.Add(LevelStarted::Subscribe([this](const LevelStarted&) { levelStartedAt = engine::Time::GameTime(); }));
  subscriptions.Add(LevelFinished::Subscribe([this](const LevelFinished&) { levelStartedAt = -1; }));
}

// On screen: active, usable, and under groups that are opaque and take input
// (a panel in the middle of its animation takes none).
bool InterfacePlayer::OnScreen(const engine::Button* button) {
  if (!button || !button->IsInteractable()) return false;
  const engine::GroupState group = engine::CanvasGroup::Resolve(button->gameObject());
  return group.blocksRaycasts && group.alpha > 0.99f;
}

engine::Button* InterfacePlayer::Choose() const {
  if (const LoopPlayer* loop = loopPlayer.Get())
    if (engine::Button* choice = loop->Choose()) return choice;
  if (OnScreen(settingsBack.Get())) return settingsBack.Get();
  if (!settingsVisited && OnScreen(settings.Get())) return settings.Get();
  for (const auto* candidate : {&accept, &rateDecline, &play})
    if (OnScreen(candidate->Get())) return candidate->Get();
  if (backAfterSeconds && levelStartedAt >= 0 && engine::Time::GameTime() - levelStartedAt >= *backAfterSeconds &&
      OnScreen(back.Get()))
    return back.Get();
  return nullptr;
}

void InterfacePlayer::Update() {
  if (pressing) {
    Release();
    return;
  }
  engine::Button* target = Choose();
  if (!target) {
    waitingFor = nullptr;
    return;
  }
  const double now = engine::Time::GameTime();
  if (waitingFor != target) {
    waitingFor = target;
    readySince = now;
    waitBeforePress = target == play.Get() ? std::max(0.3, dice.Normal(homeWaitMean, homeWaitDeviation)) : reactionSeconds;
  }
  // The back button is tapped as soon as its time has come; screens are read first.
  if (target != back.Get() && now - readySince < waitBeforePress) return;
  if (target == settingsBack.Get()) settingsVisited = true;
  Press(*target);
}

void InterfacePlayer::Press(engine::Button& button) {
  const engine::UiRect* rect = button.GetComponent<engine::UiRect>();
  if (!rect) return;
  const engine::Rect r = rect->ScreenRect();
  pressedAt = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  if (engine::UiEventSystem* ui = engine::UiEventSystem::Current()) ui->PointerDown(pressedAt);
  PointerInput::Primary().OnPointerDown(pressedAt);
  pressing = true;
  waitingFor = nullptr;
}

void InterfacePlayer::Release() {
  if (engine::UiEventSystem* ui = engine::UiEventSystem::Current()) ui->PointerUp(pressedAt);
  PointerInput::Primary().OnPointerUp(pressedAt);
  pressing = false;
}

}  // namespace app
