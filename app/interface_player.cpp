#include "app/interface_player.hpp"

#include "app/autoplay_loop.hpp"

#include <algorithm>

#include "core/events/all.hpp"
#include "economy/collection/unlock_random_collectible_button.hpp"
#include "economy/rewards/gain_currency_button.hpp"
#include "engine/time.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_event_system.hpp"
#include "engine/ui/ui_rect.hpp"
#include "app/pointer_queue.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

namespace app {
namespace {
engine::Vec2 CentreOf(const engine::Selectable& control) {
  const engine::UiRect* rect = control.GetComponent<engine::UiRect>();
  if (!rect) return {};
  const engine::Rect r = rect->ScreenRect();
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

bool IsWithin(const engine::GameObject* object, const engine::GameObject& root) {
  for (const engine::GameObject* o = object; o; o = o->Parent())
    if (o == &root) return true;
  return false;
}
}  // namespace

void InterfacePlayer::SetInterface(const InterfaceObjects& objects) {
  accept = objects.acceptButton;
  play = objects.playButton;
  back = objects.levelBackButton;
  rateDecline = objects.rateDeclineButton;
  settings = objects.settingsButton;
  settingsBack = objects.settingsBackButton;
  collection = objects.collectionButton;
}

void InterfacePlayer::SetCollection(const CollectionObjects& objects) {
  collectionBack = objects.backButton;
  unlock = objects.unlockButton;
  gainCurrency = objects.gainCurrencyButton;
  randomUnlock = objects.randomUnlock;
  tabs.clear();
  for (engine::Toggle* tab : objects.tabs) tabs.emplace_back(tab);
}

void InterfacePlayer::Awake() {
  subscriptions.Add(LevelStarted::Subscribe([this](const LevelStarted&) { levelStartedAt = engine::Time::GameTime(); }));
  subscriptions.Add(LevelFinished::Subscribe([this](const LevelFinished&) { levelStartedAt = -1; }));
  subscriptions.Add(CollectionPanelRequested::Subscribe([this](const CollectionPanelRequested&) {
    ++collectionVisits;
    LoopPlayer* loop = loopPlayer.Get();
    adForCoins = loop && loop->Flip(loop->gainCurrencyChance);
  }));
  subscriptions.Add(AdRequested::Subscribe([this](const AdRequested& e) {
    if (e.SourceId == GainCurrencyButton::AdSourceId) adForCoins = false;  // once a visit
  }));
}

// On screen: active, usable, and under groups that are opaque and take input
// (a panel in the middle of its animation takes none).
bool InterfacePlayer::OnScreen(const engine::Selectable* control) {
  if (!control || !control->IsInteractable()) return false;
  const engine::GroupState group = engine::CanvasGroup::Resolve(control->gameObject());
  return group.blocksRaycasts && group.alpha > 0.99f;
}

bool InterfacePlayer::Uncovered(const engine::Selectable& control) {
  engine::UiEventSystem* ui = engine::UiEventSystem::Current();
  if (!ui) return true;
  static std::vector<engine::UiRaycastHit> hits = [] {
    std::vector<engine::UiRaycastHit> kept;
    kept.reserve(64);  // more controls than one point of the screen has under it
    return kept;
  }();
  ui->Raycast(CentreOf(control), hits);
  return !hits.empty() && IsWithin(hits.front().object, control.gameObject());
}

// The wallet holds the price of a car still for sale; or the collection was
// never looked at.
bool InterfacePlayer::WantsCollection() const {
  if (collectionVisits == 0) return true;
  const UnlockRandomCollectibleButton* shop = randomUnlock.Get();
  return shop && shop->CanUnlock();
}

engine::Selectable* InterfacePlayer::ChooseInCollection() {
  const UnlockRandomCollectibleButton* shop = randomUnlock.Get();
  if (shop && shop->IsUnlocking()) return nullptr;  // the roulette runs
  // A tab that cannot be reached is passed over rather than waited for.
  if (engine::Toggle* tab = NextTab(); tab && OnScreen(tab)) {
    if (Uncovered(*tab)) return tab;
    ++tabsLookedAt;
  }
  if (OnScreen(unlock.Get())) return unlock.Get();
  // A car is for sale that the wallet cannot pay yet: sometimes an ad for coins.
  const bool shortOfCoins = shop && shop->UnlockableCount() > 0 && !shop->CanUnlock();
  if (shortOfCoins && adForCoins && OnScreen(gainCurrency.Get())) return gainCurrency.Get();
  return OnScreen(collectionBack.Get()) ? collectionBack.Get() : nullptr;
}

// The first visit looks at each of the other sections in turn and ends back
// on the first (the shop, which the screen opens on).
engine::Toggle* InterfacePlayer::NextTab() const {
  if (collectionVisits != 1 || tabs.empty() || tabsLookedAt >= tabs.size()) return nullptr;
  return tabs[(tabsLookedAt + 1) % tabs.size()].Get();
}

engine::Selectable* InterfacePlayer::Choose() {
  if (LoopPlayer* loop = loopPlayer.Get())
    if (engine::Button* choice = loop->Choose()) return choice;
  if (OnScreen(settingsBack.Get())) return settingsBack.Get();
  if (OnScreen(collectionBack.Get()) || (randomUnlock && randomUnlock->IsUnlocking())) return ChooseInCollection();
  if (!settingsVisited && OnScreen(settings.Get())) return settings.Get();
  if (OnScreen(play.Get()) && OnScreen(collection.Get()) && WantsCollection()) return collection.Get();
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
  engine::Selectable* target = Choose();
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
  if (!Uncovered(*target)) return;  // wait until nothing else is over it
  if (target == settingsBack.Get()) settingsVisited = true;
  if (target == NextTab()) ++tabsLookedAt;
  Press(*target);
}

void InterfacePlayer::Press(engine::Selectable& control) {
  if (!control.GetComponent<engine::UiRect>()) return;
  pressedAt = CentreOf(control);
  PointerQueue::Instance().Post(FingerEvent(platform::PointerEvent::Phase::Down, pressedAt));
  pressing = true;
  waitingFor = nullptr;
}

void InterfacePlayer::Release() {
  PointerQueue::Instance().Post(FingerEvent(platform::PointerEvent::Phase::Up, pressedAt));
  pressing = false;
}

}  // namespace app
