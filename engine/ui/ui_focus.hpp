#pragma once
// Keyboard navigation of the interface: one control holds the focus, shown
// by a ring around it, and the keys move it and press it.
//
// The controls that can take the focus are the navigable, usable ones that
// a press at their centre would reach, so a dialog over a screen takes the
// focus to itself and a screen's controls come back when it closes. Their
// order (the screen's focus order) is by NavigationOrder first, then by
// reading order. Tab and Shift-Tab move along it (round at the ends), the
// arrows move to the nearest control in their direction (or step a focused
// slider), Enter and Space press the focused control as a click would, and
// Escape presses the screen's cancel control.
//
// The ring shows from the first navigation key on and hides when a pointer
// is used, as a browser shows focus only to keyboard users. While it is
// hidden, Left and Right are left to the game (they steer), and so are the
// arrows that find no control in their direction.
#include <optional>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/ui_elements.hpp"

namespace engine {

class Scene;
class Selectable;
class UiEventSystem;

enum class NavigationKey : uint8_t { Next, Previous, Left, Right, Up, Down, Press, Cancel };

// How the ring looks, in canvas units (scaled to pixels like the control):
// a light line `width` wide, `gap` outside the control's edge, with a dark
// halo of `haloWidth` outside it, so it shows on light and dark alike.
struct FocusRingLook {
  Color color{1, 1, 1, 1};
  Color halo{0.1f, 0.12f, 0.2f, 0.85f};
  float width = 8;
  float haloWidth = 6;
  float gap = 6;
};

// The ring as the renderer draws it, in pixels from the bottom-left corner.
struct FocusRing {
  Rect rect;      // the outer edge of the light line
  float radius;   // its corner radius
  float width;    // the light line
  float haloWidth;
  Color color;
  Color halo;
};

class UiFocus {
 public:
  explicit UiFocus(UiEventSystem& events, Scene* scene = nullptr);
  ~UiFocus();
  UiFocus(const UiFocus&) = delete;
  UiFocus& operator=(const UiFocus&) = delete;

  // The newest one; the renderer draws its ring.
  static UiFocus* Current();

  void SetLook(const FocusRingLook& look) { look_ = look; }
  // Acts on a key press; true when the key was used (the game leaves it).
  // Held keys repeat the moves, never a press or a cancel.
  bool HandleKey(NavigationKey key, bool repeat = false);
  // A pointer was used: the ring hides (the focus is remembered).
  void PointerUsed() { ringVisible_ = false; }
  // Once per frame after the game's: a focus whose control went away (its
  // screen closed, a dialog covers it) moves to the first control of what
  // is on screen now, and the ring follows the control.
  void Update();

  Selectable* Focused() const;
  bool IsRingVisible() const { return ringVisible_ && ring_.has_value(); }
  const std::optional<FocusRing>& Ring() const { return ring_; }
  // The controls that can take the focus now, in focus order.
  const std::vector<Selectable*>& Order();

 private:
  struct Target {
    Selectable* control = nullptr;
    Rect screen;         // pixels
    float radius = 0;    // corner radius, pixels
    float pixelScale = 1;
    int row = 0;  // of the reading order
  };

  Scene* ActiveScene() const;
  void Gather();
  const Target* Find(const Selectable* control) const;
  const Target* Resumed() const;
  bool Focus(const Target* target);
  bool Move(int step);
  bool MoveToward(Vec2 direction);
  bool StepSlider(Selectable& control, NavigationKey key);
  bool PressCancel();
  void PlaceRing(const Target& target);

  UiEventSystem& events_;
  Scene* scene_;
  FocusRingLook look_;
  UiElements collector_;
  std::vector<UiElement> elements_;
  std::vector<Target> targets_;
  std::vector<Selectable*> order_;
  Handle<Selectable> focused_;
  bool ringVisible_ = false;
  std::optional<FocusRing> ring_;
};

}  // namespace engine
