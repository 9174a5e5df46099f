/*
 * A crash passes through here in two halves, joined by the list of crashed cars and the marker
 * handle. The first report fails the level and starts the grow-and-fade-in sequence; the answer to
 * the revive offer empties the list and starts the reverse sequence, whose final callback destroys
 * the objects. Both halves share one animation slot, and whatever still runs in it is completed
 * before a new sequence is built.
 */
#include "scoring/revive/crash_resolver.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/tween/easing.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tweens.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

using engine::Vec3;

namespace {
// Height stays at 1 while the footprint is zero, so the marker spreads out over the road from a
// point.
constexpr Vec3 kFlatScale{0, 1, 0};

int32_t CurrentLevelScore() {
  const ScoreAdded* last = ScoreAdded::Last();
  // A level that fails before any ScoreAdded was recorded reports 0.
  return last ? last->TotalScore : 0;
}
}  // namespace

void CrashResolver::Awake() {
  crashedCars.reserve(8);  // a crash that pulls more cars in allocates nothing
  volume = GetComponent<engine::PostProcessVolume>();
  if (engine::PostProcessVolume* v = volume.Get()) v->SetWeight(0);
  subscriptions.Add(CarCrashed::Subscribe<&CrashResolver::OnCarCrashed>(this));
  subscriptions.Add(ReviveUsed::Subscribe<&CrashResolver::OnReviveUsed>(this));
  subscriptions.Add(ReviveDeclined::Subscribe<&CrashResolver::OnReviveDeclined>(this));
  crashedCars.reserve(kCrashRoom);
}

void CrashResolver::Start() { StartRoutine(WarmMarkers()); }

// A crash takes its marker from a pool, so that no crash in play copies the
// template; the copies are made after the first frame. Two: a marker still
// fading out when the next crash comes.
engine::Routine CrashResolver::WarmMarkers() {
  co_await engine::NextFrame();
  if (engine::Scene* scene = gameObject().GetScene(); scene && crashMarkerTemplate)
    scene->WarmPool(*crashMarkerTemplate, 2);
}

void CrashResolver::OnCarCrashed(const CarCrashed& e) {
  // A car that hits a second car reports again; it is one crashed car.
  if (std::find(crashedCars.begin(), crashedCars.end(), e.Car) != crashedCars.end()) return;
  crashedCars.push_back(e.Car);
  // Only the car that makes the list non-empty starts the crash; later ones join it and are
  // resolved together with it, without a second failure or marker.
  if (crashedCars.size() == 1) InitializeCrash(e.Position);
}

void CrashResolver::InitializeCrash(Vec3 position) {
  CameraShakeRequested(CameraShakeIntensity).Invoke();
  CameraBlinkRequested().Invoke();
  LevelFinished(GameState::Default().Get<LevelIndexSavable>().Value(), LevelResult::Failed, CurrentLevelScore())
      .Invoke();

  // Without this, a crash that gets no marker could still find the previous one through the
  // handle, and ResolveCrash would attach its cars to that.
  crashMarker = nullptr;
  engine::Scene* scene = gameObject().GetScene();
  if (crashMarkerTemplate && scene) {
    // The height is dropped, so the marker lies at y 0 however high the contact point was.
    engine::GameObject& marker = scene->InstantiatePooled(*crashMarkerTemplate, Vec3{position.x, 0, position.z},
                                                          engine::Quat::Identity(), &gameObject());
    // The tween in AnimateCrashIn grows from the scale it finds, so the flat scale has to be set
    // first.
    marker.GetTransform().SetLocalScale(kFlatScale);
    crashMarker = &marker;
  }
  AnimateCrashIn();
}

void CrashResolver::AnimateCrashIn() {
  // A fade-out of the previous crash may still be running. Completing it carries out its cleanup
  // and keeps two sequences from driving the effect weight at once.
  CompleteRunningAnimation();
  engine::TweenSequence sequence = engine::Tweens::Sequence().SetUpdate(AnimationClock).SetTarget(*this);
  sequence.InsertCallback(0, [] { VibrationRequested(VibrationType::Failure).Invoke(); });
  if (volume) sequence.Insert(0, FadeVolume(1, StartAnimationDuration));
  if (engine::GameObject* marker = crashMarker.Get())
    sequence.Insert(0, engine::Tweens::Scale(marker->GetTransform(), Vec3::One(), StartAnimationDuration)
                           .SetEase(engine::Ease::OutCubic));
  animationSequence = sequence;
}

void CrashResolver::ResolveCrash() {
  if (crashedCars.empty()) return;
  std::vector<engine::Handle<Car>> orphanedCars;
  engine::GameObject* marker = crashMarker.Get();
  for (const engine::Handle<Car>& car : crashedCars) {
    Car* c = car.Get();
    // A car can be destroyed between the crash and the player's answer; its handle is then empty
    // and there is nothing left to remove.
    if (!c || c->IsDestroying()) continue;
    // Cars parented to the marker shrink with it and go when it is destroyed. Without a marker
    // they are carried along in a separate list.
    if (marker)
      c->gameObject().SetParent(marker, true);
    else
      orphanedCars.push_back(car);
  }
  // Emptying the list before the fade-out lets a crash during those 0.1 s count as a new one.
  crashedCars.clear();
  AnimateCrashOut(std::move(orphanedCars));
}

void CrashResolver::AnimateCrashOut(std::vector<engine::Handle<Car>> orphanedCars) {
  CompleteRunningAnimation();
  engine::TweenSequence sequence = engine::Tweens::Sequence().SetUpdate(AnimationClock).SetTarget(*this);
  if (volume) sequence.Insert(0, FadeVolume(0, EndAnimationDuration));
  engine::GameObject* marker = crashMarker.Get();
  // With no marker to shrink, the interval holds the callback back for the same 0.1 s, even when
  // there is no volume to fade either.
  if (marker)
    sequence.Insert(
        0,
        engine::Tweens::Scale(marker->GetTransform(), kFlatScale, EndAnimationDuration).SetEase(engine::Ease::InCubic));
  else
    sequence.AppendInterval(EndAnimationDuration);
  // The callback names the marker of this crash: a new crash may have
  // replaced crashMarker by the time this sequence is completed.
  sequence.AppendCallback(
      [this, resolvedMarker = engine::Handle<engine::GameObject>(marker), cars = std::move(orphanedCars)] {
        // The scene is looked up when the callback runs, because it may be gone by then.
        engine::Scene* scene = gameObject().GetScene();
        if (!scene) return;
        if (engine::GameObject* m = resolvedMarker.Get()) scene->Destroy(*m);
        for (const engine::Handle<Car>& car : cars)
          if (Car* c = car.Get()) scene->Destroy(c->gameObject());
      });
  animationSequence = sequence;
}

void CrashResolver::CompleteRunningAnimation() {
  if (animationSequence.IsActive()) animationSequence.Complete();
}

// The volume must exist, since it is dereferenced here; both callers check the handle first.
engine::TweenHandle CrashResolver::FadeVolume(float weight, float duration) {
  engine::PostProcessVolume* v = volume.Get();
  return engine::Tweens::To([v] { return v->Weight(); }, [v](float w) { v->SetWeight(w); }, weight, duration)
      .SetTarget(*v);
}
