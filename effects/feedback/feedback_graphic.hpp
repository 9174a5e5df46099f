#pragma once
// Short-lived pop-ups over the road: a copy of one template graphic (an
// image or a text label) pops up at a world position's place on screen,
// scales in with OutBack, drifts upwards by HideOffset and fades out. A ring
// of PoolSize copies, kept for the component's life, serves every pop-up;
// the eleventh pop-up of a burst takes over the first copy and starts it
// over. The copies are made one a frame from the frame after the first
// (the first frame stays as it was), so that no pop-up of play copies its
// template; a pop-up asked for before its copy is made makes it then.
//
// While motion is reduced (ReducedMotionChanged, read as each pop-up
// starts) a copy fades in at its size instead of scaling in past it, and
// drifts only reducedDrift of HideOffset.
//
// The component's object fills the canvas, so a copy's anchored position is
// its place measured from the canvas centre. The animations run on real time
// (Clock::UnscaledFrame): a pop-up finishes while the level is paused.
#include <array>

#include "core/events/navigation_events.hpp"
#include "engine/camera/camera.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/scene.hpp"
#include "engine/tween/easing.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_rect.hpp"

template <class T>
class FeedbackGraphic : public engine::Component {
 public:
  static constexpr int PoolSize = 10;
  static constexpr float HideOffset = 200;  // canvas units over the whole animation

  void SetShowDuration(float seconds) { showDuration = seconds; }
  void SetHideDuration(float seconds) { hideDuration = seconds; }
  // The share of HideOffset a pop-up drifts while motion is reduced.
  void SetReducedDrift(float share) { reducedDrift = share; }

  // The canvas position, from the canvas centre, where a world position shows.
  engine::Vec2 WorldToAnchoredPosition(engine::Vec3 worldPosition) const {
    engine::UiRect* canvas = canvasRectTransform.Get();
    const engine::Camera* camera = MainCamera();
    if (!canvas || !camera) return {};
    const engine::Vec3 viewport = camera->WorldToViewportPoint(worldPosition);
    const engine::Vec2 size = canvas->Size();
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
  }
  // The copy a pop-up used last, or null (tests).
  T* LastShown() const { return graphicPool[(currentIndex + PoolSize - 1) % PoolSize].Get(); }

 protected:
  FeedbackGraphic() = default;
  FeedbackGraphic(const FeedbackGraphic& other)
      : Component(other),
        showDuration(other.showDuration),
        hideDuration(other.hideDuration),
        reducedDrift(other.reducedDrift) {}

  void Start() override {
    Begin();
    StartRoutine(FillRing());
  }
  void OnDestroy() override {
    for (engine::TweenSequence& s : animationSequencePool) s.Kill();
  }
  // Derived classes find their template first, then run this.
  virtual void Begin() {
    if (auto* rect = GetComponent<engine::UiRect>()) canvasRectTransform = rect->GetCanvas();
    if (T* graphic = Graphic()) {
      originalColor = graphic->GetColor();
      graphic->gameObject().SetActive(false);
    }
    currentIndex = 0;
  }
  virtual T* Graphic() const = 0;

  // Starts a pop-up at the position's place and returns its copy, so the
  // derived class can set what it shows; null without a template.
  T* Show(engine::Vec3 worldPosition) {
    T* templ = Graphic();
    if (!templ || !scene()) return nullptr;
    const engine::Vec2 anchored = WorldToAnchoredPosition(worldPosition);
    engine::TweenSequence& sequence = animationSequencePool[currentIndex];
    sequence.Kill();
    sequence = engine::Tweens::Sequence().SetUpdate(engine::Clock::UnscaledFrame).SetTarget(*this);
    T* copy = CopyAt(currentIndex);
    if (!copy) return nullptr;
    copy->transform().SetLocalScale({});
    copy->SetColor(originalColor);
    ShowAnimation(sequence, *copy, anchored);
    currentIndex = (currentIndex + 1) % PoolSize;
    return copy;
  }

 private:
  // The ring's copy at `index`, made now if it is not yet (inactive, as the
  // template is once Begin has run); null without a template.
  T* CopyAt(int index) {
    T* templ = Graphic();
    if (!graphicPool[index] && templ && scene()) {
      engine::GameObject& copy = scene()->Instantiate(templ->gameObject(), &gameObject());
      graphicPool[index] = copy.GetComponent<T>();
    }
    return graphicPool[index].Get();
  }
  engine::Routine FillRing() {
    for (int index = 0; index < PoolSize; ++index) {
      co_await engine::NextFrame();
      CopyAt(index);
    }
  }

  const engine::Camera* MainCamera() const {
    if (!mainCamera && scene()) mainCamera = scene()->template FindComponent<engine::Camera>();
    return mainCamera.Get();
  }

  void ShowAnimation(engine::TweenSequence& sequence, T& copy, engine::Vec2 anchored) {
    engine::UiRect* rect = copy.template GetComponent<engine::UiRect>();
    if (!rect) return;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition(anchored);
    copy.gameObject().SetActive(true);
    T* graphic = &copy;
    const bool calm = ReducedMotionChanged::IsMotionReduced();
    if (calm) {
      copy.transform().SetLocalScale({1, 1, 1});
      copy.SetColor(originalColor.WithAlpha(0));
      sequence.Append(engine::Tweens::ToAlpha([graphic] { return graphic->GetColor(); },
                                              [graphic](engine::Color c) { graphic->SetColor(c); }, originalColor.a,
                                              showDuration)
                          .SetEase(engine::Ease::OutCubic)
                          .SetTarget(*graphic));
    } else {
      sequence.Append(engine::Tweens::Scale(copy.transform(), 1.0f, showDuration).SetEase(engine::Ease::OutBack));
    }
    const float drift = calm ? HideOffset * reducedDrift : HideOffset;
    sequence.Insert(0, engine::Tweens::To([rect] { return rect->AnchoredPosition(); },
                                          [rect](engine::Vec2 v) { rect->SetAnchoredPosition(v); },
                                          anchored + engine::Vec2{0, drift}, showDuration + hideDuration)
                           .SetEase(engine::Ease::OutCubic)
                           .SetTarget(*rect));
    sequence.Insert(showDuration,
                    engine::Tweens::ToAlpha([graphic] { return graphic->GetColor(); },
                                            [graphic](engine::Color c) { graphic->SetColor(c); }, 0, hideDuration)
                        .SetEase(engine::Ease::OutCubic)
                        .SetTarget(*graphic));
    engine::GameObject* object = &copy.gameObject();
    sequence.AppendCallback([object] { object->SetActive(false); });
  }

  float showDuration = 0.25f;
  float hideDuration = 0.75f;
  float reducedDrift = 0.25f;
  engine::Handle<engine::UiRect> canvasRectTransform;
  mutable engine::Handle<engine::Camera> mainCamera;
  engine::Color originalColor;
  std::array<engine::TweenSequence, PoolSize> animationSequencePool;
  std::array<engine::Handle<T>, PoolSize> graphicPool;
  int currentIndex = 0;
};
