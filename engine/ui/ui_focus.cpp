#include "engine/ui/ui_focus.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_event_system.hpp"

namespace engine {
namespace {

UiFocus*& CurrentFocus() {
  static UiFocus* current = nullptr;
  return current;
}

Selectable* ControlOn(const GameObject& o) {
  Selectable* s = UiComponent::Find<Selectable>(o);
  return s && s->IsActiveAndEnabled() ? s : nullptr;
}

// The corner radius the control's face is drawn with, in its own units.
float FaceRadius(const Graphic& g, Vec2 size) {
  const auto* image = dynamic_cast<const Image*>(&g);
  if (!image) return 0;
  switch (image->Shape()) {
    case ImageShape::Circle: return std::min(size.x, size.y) * 0.5f;
    case ImageShape::RoundedRectangle: return image->CornerRadiusFor(size);
    case ImageShape::Rectangle:
    case ImageShape::Sprite: return 0;
  }
  return 0;
}

}  // namespace

UiFocus::UiFocus(UiEventSystem& events, Scene* scene) : events_(events), scene_(scene) { CurrentFocus() = this; }

UiFocus::~UiFocus() {
  if (CurrentFocus() == this) CurrentFocus() = nullptr;
}

UiFocus* UiFocus::Current() { return CurrentFocus(); }

Scene* UiFocus::ActiveScene() const { return scene_ ? scene_ : Scene::Current(); }

Selectable* UiFocus::Focused() const { return focused_.Get(); }

// Every control that can take the focus now, with where it is drawn, in
// focus order. A control is found through its own graphic (the face a press
// lands on); a press at its centre must reach it, so covered, hidden,
// animating or disabled screens offer nothing.
void UiFocus::Gather() {
  targets_.clear();
  Scene* scene = ActiveScene();
  if (!scene) return;
  collector_.Collect(*scene, elements_);
  for (const UiElement& e : elements_) {
    Selectable* control = ControlOn(e.graphic->gameObject());
    if (!control || !control->Navigable() || !control->IsInteractable()) continue;
    if (std::any_of(targets_.begin(), targets_.end(), [&](const Target& t) { return t.control == control; })) continue;
    const Rect screen = e.ScreenRect();
    if (screen.width <= 0 || screen.height <= 0) continue;
    const float scale = e.toScreen.PixelScale();
    targets_.push_back({control, screen, FaceRadius(*e.graphic, e.localRect.Size()) * scale, scale});
  }
  std::erase_if(targets_, [this](const Target& t) { return events_.ControlAt(t.screen.Center()) != t.control; });
  // Reading order: rows from the top (a control whose centre lies within
  // half the height of the row's first one joins its row), left to right
  // in a row; an explicit order comes before it.
  std::sort(targets_.begin(), targets_.end(),
            [](const Target& a, const Target& b) { return a.screen.Center().y > b.screen.Center().y; });
  for (size_t i = 0, first = 0, row = 0; i < targets_.size(); ++i) {
    if (targets_[first].screen.Center().y - targets_[i].screen.Center().y > targets_[first].screen.height * 0.5f) {
      first = i;
      ++row;
    }
    targets_[i].row = static_cast<int>(row);
  }
  std::stable_sort(targets_.begin(), targets_.end(), [](const Target& a, const Target& b) {
    const int oa = a.control->NavigationOrder(), ob = b.control->NavigationOrder();
    if ((oa > 0) != (ob > 0)) return oa > 0;
    if (oa > 0 && oa != ob) return oa < ob;
    if (a.row != b.row) return a.row < b.row;
    return a.screen.x < b.screen.x;
  });
  order_.clear();
  for (const Target& t : targets_) order_.push_back(t.control);
}

const std::vector<Selectable*>& UiFocus::Order() {
  Gather();
  return order_;
}

const UiFocus::Target* UiFocus::Find(const Selectable* control) const {
  for (const Target& t : targets_)
    if (t.control == control) return &t;
  return nullptr;
}

bool UiFocus::Focus(const Target* target) {
  if (!target) return false;
  focused_ = Handle<Selectable>(target->control);
  ringVisible_ = true;
  PlaceRing(*target);
  return true;
}

void UiFocus::PlaceRing(const Target& t) {
  const float gap = look_.gap * t.pixelScale;
  const float width = look_.width * t.pixelScale;
  const float grow = gap + width;
  ring_ = FocusRing{{t.screen.x - grow, t.screen.y - grow, t.screen.width + 2 * grow, t.screen.height + 2 * grow},
                    t.radius > 0 ? t.radius + grow : grow,
                    width,
                    look_.haloWidth * t.pixelScale,
                    look_.color,
                    look_.halo};
}

bool UiFocus::HandleKey(NavigationKey key, bool repeat) {
  Gather();
  const Target* current = ringVisible_ ? Find(focused_.Get()) : nullptr;
  switch (key) {
    case NavigationKey::Next: return current ? Move(1) : Focus(Resumed());
    case NavigationKey::Previous: return current ? Move(-1) : Focus(Resumed());
    case NavigationKey::Cancel: return !repeat && PressCancel();
    case NavigationKey::Press:
      if (repeat) return current != nullptr;
      if (!current) return Focus(Resumed());
      events_.ClickControl(*current->control, current->screen.Center());
      return true;
    case NavigationKey::Up:
    case NavigationKey::Down:
      if (!current) return Focus(Resumed());
      if (StepSlider(*current->control, key)) return true;
      return MoveToward(key == NavigationKey::Up ? Vec2{0, 1} : Vec2{0, -1});
    case NavigationKey::Left:
    case NavigationKey::Right:
      if (!current) return false;
      if (StepSlider(*current->control, key)) return true;
      return MoveToward(key == NavigationKey::Right ? Vec2{1, 0} : Vec2{-1, 0});
  }
  return false;
}

// Where a hidden ring comes back: the control it was on, if it is still
// there, else the first one.
const UiFocus::Target* UiFocus::Resumed() const {
  if (const Target* t = Find(focused_.Get())) return t;
  return targets_.empty() ? nullptr : &targets_.front();
}

bool UiFocus::Move(int step) {
  if (targets_.empty()) return false;
  const auto count = static_cast<int>(targets_.size());
  int index = 0;
  for (int i = 0; i < count; ++i)
    if (targets_[static_cast<size_t>(i)].control == focused_.Get()) index = i;
  return Focus(&targets_[static_cast<size_t>(((index + step) % count + count) % count)]);
}

// The nearest control whose centre lies beyond the focused one's edge in the
// direction, a sideways offset counting twice its distance, so a move keeps
// to its row or column.
bool UiFocus::MoveToward(Vec2 direction) {
  const Target* from = Find(focused_.Get());
  if (!from) return false;
  const Vec2 origin = from->screen.Center();
  const float edge = 0.5f * std::fabs(from->screen.width * direction.x + from->screen.height * direction.y);
  const Target* best = nullptr;
  float bestScore = 0;
  for (const Target& t : targets_) {
    if (&t == from) continue;
    const Vec2 d = t.screen.Center() - origin;
    const float ahead = d.x * direction.x + d.y * direction.y;
    if (ahead <= edge) continue;
    const float aside = std::fabs(d.x * direction.y - d.y * direction.x);
    const float score = ahead + 2 * aside;
    if (!best || score < bestScore) {
      best = &t;
      bestScore = score;
    }
  }
  return best ? Focus(best) : false;
}

// A focused slider takes the arrows along its axis: a whole step, or a
// tenth of its range.
bool UiFocus::StepSlider(Selectable& control, NavigationKey key) {
  auto* slider = dynamic_cast<Slider*>(&control);
  if (!slider) return false;
  const bool horizontal =
      slider->Direction() == SliderDirection::LeftToRight || slider->Direction() == SliderDirection::RightToLeft;
  const bool reversed =
      slider->Direction() == SliderDirection::RightToLeft || slider->Direction() == SliderDirection::TopToBottom;
  int sign = 0;
  if (horizontal && key == NavigationKey::Right) sign = 1;
  if (horizontal && key == NavigationKey::Left) sign = -1;
  if (!horizontal && key == NavigationKey::Up) sign = 1;
  if (!horizontal && key == NavigationKey::Down) sign = -1;
  if (sign == 0) return false;
  if (reversed) sign = -sign;
  const float step = slider->WholeNumbers() ? 1.0f : (slider->MaxValue() - slider->MinValue()) / 10;
  slider->SetValue(slider->Value() + static_cast<float>(sign) * step);
  return true;
}

bool UiFocus::PressCancel() {
  for (const Target& t : targets_)
    if (t.control->IsCancel()) return events_.ClickControl(*t.control, t.screen.Center());
  return false;
}

void UiFocus::Update() {
  if (!ringVisible_) {
    ring_.reset();
    return;
  }
  Selectable* focused = focused_.Get();
  Scene* scene = ActiveScene();
  if (!scene) return;
  // The focused control where it is drawn now, if a press still reaches it.
  collector_.Collect(*scene, elements_);
  for (const UiElement& e : elements_) {
    if (!focused || ControlOn(e.graphic->gameObject()) != focused) continue;
    const Rect screen = e.ScreenRect();
    if (!focused->Navigable() || !focused->IsInteractable() || events_.ControlAt(screen.Center()) != focused) break;
    const float scale = e.toScreen.PixelScale();
    PlaceRing({focused, screen, FaceRadius(*e.graphic, e.localRect.Size()) * scale, scale});
    return;
  }
  // Gone: the first control of whatever is on screen now takes the focus;
  // while nothing can (a screen is still animating in) the ring waits.
  Gather();
  if (targets_.empty()) {
    ring_.reset();
    return;
  }
  Focus(&targets_.front());
}

}  // namespace engine
