/*
 * Turns raw pointer input into presses, drags, releases and clicks on interface objects. Each
 * pointer that is down has one Press, added by PointerDown and removed by EndPress, which handles
 * both release and cancel. Hit tests collect the scene's elements afresh and search them from the
 * top. Press targets are kept as handles, because handlers may destroy objects between events.
 */
#include "engine/ui/ui_event_system.hpp"

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {
namespace {
// Returns a reference to the shared slot, so callers can assign it as well as read it.
UiEventSystem*& CurrentSystem() {
  static UiEventSystem* current = nullptr;
  return current;
}

bool TakesRay(const UiElement& e, Vec2 screen) {
  return e.graphic->RaycastTarget() && e.group.blocksRaycasts && e.Contains(screen);
}

Selectable* ControlOn(const GameObject& o) {
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    if (UiComponent::PartOf(c) == UiPart::Control && c.IsActiveAndEnabled()) return static_cast<Selectable*>(&c);
  }
  return nullptr;
}
}  // namespace

UiEventSystem::UiEventSystem(Scene* scene) : scene_(scene) { CurrentSystem() = this; }

UiEventSystem::~UiEventSystem() {
  // A system created or made current later may hold the slot; it must not be cleared then.
  if (CurrentSystem() == this) CurrentSystem() = nullptr;
}

UiEventSystem* UiEventSystem::Current() { return CurrentSystem(); }
void UiEventSystem::MakeCurrent() { CurrentSystem() = this; }

// Without a fixed scene, the current one is looked up on each call, so scene changes are followed.
Scene* UiEventSystem::ActiveScene() const { return scene_ ? scene_ : Scene::Current(); }

void UiEventSystem::Raycast(Vec2 screen, std::vector<UiRaycastHit>& out) {
  out.clear();
  Scene* scene = ActiveScene();
  if (!scene) return;
  collector_.Collect(*scene, elements_);
  // Elements come in draw order, so walking backwards yields the topmost first. Testing before
  // decrementing keeps the unsigned index from wrapping on an empty list.
  for (size_t i = elements_.size(); i-- > 0;) {
    const UiElement& e = elements_[i];
    if (TakesRay(e, screen)) out.push_back({e.graphic, &e.graphic->gameObject(), e.canvas, static_cast<int>(i)});
  }
}

// The result points into elements_ and holds only until the next Collect refills it.
const UiElement* UiEventSystem::TopHit(Vec2 screen) {
  Scene* scene = ActiveScene();
  if (!scene) return nullptr;
  collector_.Collect(*scene, elements_);
  for (size_t i = elements_.size(); i-- > 0;)
    if (TakesRay(elements_[i], screen)) return &elements_[i];
  return nullptr;
}

bool UiEventSystem::IsPointerOverUI(Vec2 screen) { return TopHit(screen) != nullptr; }

// Resolves a point to the nearest object, from the hit graphic upwards, that has an enabled
// control: a hit on a button's label yields the button. Without such a control the graphic's own
// object is returned and control stays null.
GameObject* UiEventSystem::TargetAt(Vec2 screen, Selectable*& control) {
  control = nullptr;
  const UiElement* hit = TopHit(screen);
  if (!hit) return nullptr;
  GameObject* own = &hit->graphic->gameObject();
  for (GameObject* o = own; o; o = o->Parent())
    if ((control = ControlOn(*o))) return o;
  return own;
}

Selectable* UiEventSystem::ControlAt(Vec2 screen) {
  Selectable* control = nullptr;
  TargetAt(screen, control);
  return control;
}

// Clicks without a hit test, so a covered control can be clicked too; no down or up event is sent
// and no press is recorded.
bool UiEventSystem::ClickControl(Selectable& control, Vec2 screen) {
  GameObject& target = control.gameObject();
  if (!control.IsInteractable() || !target.ActiveInHierarchy() || target.IsDestroying()) return false;
  Press press{kKeyboardPointer, 0, screen, Time::UnscaledTime(), Handle<GameObject>(&target), Handle<Selectable>(&control)};
  Click(target, press, screen);
  return true;
}

UiEventSystem::Press* UiEventSystem::FindPress(int pointerId) {
  for (Press& p : presses_)
    if (p.pointerId == pointerId) return &p;
  return nullptr;
}

bool UiEventSystem::IsPointerDown(int pointerId) const {
  for (const Press& p : presses_)
    if (p.pointerId == pointerId) return true;
  return false;
}

void UiEventSystem::PointerDown(Vec2 position, int pointerId, int button) {
  // A press while this pointer is still down means its release was lost.
  if (FindPress(pointerId)) PointerCancel(pointerId);
  Selectable* control = nullptr;
  GameObject* target = TargetAt(position, control);
  Press press{pointerId, button, position, Time::UnscaledTime(), Handle<GameObject>(target), Handle<Selectable>(control)};
  // Recorded even when nothing was hit, so IsPointerDown reports the pointer. It goes in before
  // the handler runs, which may itself query or end presses; the local copy is used from here on.
  presses_.push_back(press);
  if (control) {
    PointerEventData data{position, position, pointerId, button, press.pressTime, 0, press.target};
    control->OnPointerDown(data);
  }
}

void UiEventSystem::PointerMove(Vec2 position, int pointerId) {
  Press* press = FindPress(pointerId);
  if (!press) return;
  // Drags go to the control that was pressed, wherever the pointer is now.
  if (Selectable* control = press->control.Get()) {
    PointerEventData data{position, press->pressPosition, pointerId, press->button, press->pressTime, 0, press->target};
    control->OnDrag(data);
  }
}

void UiEventSystem::PointerUp(Vec2 position, int pointerId) {
  for (size_t i = 0; i < presses_.size(); ++i)
    if (presses_[i].pointerId == pointerId) return EndPress(i, position, true);
}

void UiEventSystem::PointerCancel(int pointerId) {
  for (size_t i = 0; i < presses_.size(); ++i)
    if (presses_[i].pointerId == pointerId) return EndPress(i, presses_[i].pressPosition, false);
}

// EndPress erases its entry before calling any handler, so each round makes progress.
void UiEventSystem::CancelAll() {
  while (!presses_.empty()) EndPress(presses_.size() - 1, presses_.back().pressPosition, false);
}

void UiEventSystem::EndPress(size_t index, Vec2 position, bool mayClick) {
  // Copied and erased first: the handler below may change presses_, which would invalidate the
  // index or a reference.
  Press press = presses_[index];
  presses_.erase(presses_.begin() + static_cast<std::ptrdiff_t>(index));
  if (Selectable* control = press.control.Get()) {
    PointerEventData data{position, press.pressPosition, press.pointerId, press.button, press.pressTime, 0, press.target};
    control->OnPointerUp(data);
  }
  // Read after the up event, whose handler may have destroyed or deactivated the target.
  GameObject* pressed = press.target.Get();
  if (!mayClick || !pressed || !pressed->ActiveInHierarchy() || pressed->IsDestroying()) return;
  Selectable* control = nullptr;
  // A click needs the release to resolve to the pressed object. Sliding from a button's label to
  // its background still counts, as both resolve to the button; this holds for objects without a
  // control as well.
  if (TargetAt(position, control) != pressed) return;
  if (control && !control->IsInteractable()) return;
  Click(*pressed, press, position);
}

void UiEventSystem::Click(GameObject& target, const Press& press, Vec2 position) {
  double now = Time::UnscaledTime();
  // Quick clicks on one object count 1, 2, 3; a pause longer than the limit or another target
  // starts again at 1. The limit runs from the previous click, not from the first.
  bool repeated = lastClickTarget_ == &target && now - lastClickTime_ <= PointerEventData::kMultiClickSeconds;
  clickCount_ = repeated ? clickCount_ + 1 : 1;
  lastClickTarget_ = Handle<GameObject>(&target);
  lastClickTime_ = now;
  PointerEventData data{position, press.pressPosition, press.pointerId, press.button, now, clickCount_, press.target};
  // A receiver may add, remove or destroy components (its own object
  // included): call those present at the click, while they still live.
  receivers_.clear();
  for (size_t i = 0; i < target.ComponentCount(); ++i) receivers_.push_back(Handle<Component>(&target.ComponentAt(i)));
  for (size_t i = 0; i < receivers_.size(); ++i)
    if (Component* c = receivers_[i].Get(); c && c->IsActiveAndEnabled()) ComponentHooks::PointerClick(*c, data);
}

}  // namespace engine
