#pragma once
// Pointer input for the interface. The app feeds it presses, moves and
// releases in pixels from the bottom-left corner; it ray-casts the
// interface, sends controls their press, drag and release, and turns a press
// and a release of one pointer on the same element into a click
// (Component::OnPointerClick of every enabled component on that element).
//
// The element a press lands on is the nearest control (Selectable) at or
// above the top-most graphic hit, else that graphic's own object. A click on
// a control that is not usable reaches nobody. Every graphic that is a
// raycast target counts, visible or not, unless a canvas group above it
// does not block raycasts or a mask cuts the point away.
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/ui/ui_elements.hpp"

namespace engine {

class Scene;
class GameObject;
class Graphic;
class Canvas;
class Selectable;

struct UiRaycastHit {
  Graphic* graphic = nullptr;
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;
  int drawOrder = 0;  // position in the draw order, bottom first
};

class UiEventSystem {
 public:
  // Works on `scene`, or on Scene::Current() at each call when null. The
  // newest system becomes the current one.
  explicit UiEventSystem(Scene* scene = nullptr);
  ~UiEventSystem();
  UiEventSystem(const UiEventSystem&) = delete;
  UiEventSystem& operator=(const UiEventSystem&) = delete;

  static UiEventSystem* Current();
  void MakeCurrent();

  // The graphics under a screen point, top-most first. The pointers are
  // valid until the scene changes.
  void Raycast(Vec2 screen, std::vector<UiRaycastHit>& out);
  // True when any element takes the ray at this point.
  bool IsPointerOverUI(Vec2 screen);

  void PointerDown(Vec2 position, int pointerId = 0, int button = 0);
  void PointerMove(Vec2 position, int pointerId = 0);
  void PointerUp(Vec2 position, int pointerId = 0);
  // The pointer went away (the page lost focus, a touch was cancelled): its
  // press ends without a click.
  void PointerCancel(int pointerId = 0);
  void CancelAll();
  bool IsPointerDown(int pointerId = 0) const;

  // The control a press at this point would land on, or null.
  Selectable* ControlAt(Vec2 screen);
  // Clicks a usable control as a press and release at `screen` would (every
  // enabled component of its object hears OnPointerClick); the keyboard's
  // press. False, and nothing clicked, when it is not usable.
  bool ClickControl(Selectable& control, Vec2 screen);
  // The pointer id that keyboard clicks carry.
  static constexpr int kKeyboardPointer = -1;

 private:
  struct Press {
    int pointerId = 0;
    int button = 0;
    Vec2 pressPosition;
    double pressTime = 0;
    Handle<GameObject> target;
    Handle<Selectable> control;
  };

  Scene* ActiveScene() const;
  const UiElement* TopHit(Vec2 screen);
  // The element a press at this point lands on, and its control if any.
  GameObject* TargetAt(Vec2 screen, Selectable*& control);
  Press* FindPress(int pointerId);
  void EndPress(size_t index, Vec2 position, bool mayClick);
  void Click(GameObject& target, const Press& press, Vec2 position);

  Scene* scene_;
  UiElements collector_;
  std::vector<UiElement> elements_;
  std::vector<Press> presses_;
  std::vector<Handle<Component>> receivers_;
  Handle<GameObject> lastClickTarget_;
  double lastClickTime_ = 0;
  int clickCount_ = 0;
};

}  // namespace engine
