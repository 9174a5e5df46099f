/*
 * Paints three parts of a car from one ColorScheme: body palettes, control indicator and
 * lane-change markers. Both waking and a settings change lead to Apply, which looks up the sibling
 * components afresh and skips those the car lacks. Indicator and marker colours go through Tint,
 * which writes to material slot 0.
 */
#include "cars/car_color_scheme.hpp"

#include "cars/car_indicator.hpp"
#include "cars/car_movement.hpp"
#include "cars/color_randomizer.hpp"
#include "cars/color_scheme.hpp"
#include "cars/visual_hooks.hpp"
#include "core/events/service_events.hpp"
#include "economy/collectible.hpp"
#include "engine/game_object.hpp"

namespace {
// A marker fades out after each lane change: only its hue is the scheme's.
void Tint(engine::GameObject* object, engine::Color color, bool keepAlpha) {
  if (!object) return;
  PaintableRenderer* renderer = object->GetComponentInChildren<PaintableRenderer>(true);
  if (!renderer || renderer->MaterialCount() < 1) return;
  // Takes over the alpha the renderer has now, so a marker already faded to 0 stays unseen when
  // recoloured.
  if (keepAlpha) color.a = renderer->GetColor(0, "_BaseColor").a;
  renderer->SetColor(0, "_BaseColor", color);
}
}  // namespace

void CarColorScheme::Awake() {
  subscriptions.Add(SavableChanged::Subscribe<&CarColorScheme::OnSavableChanged>(this));
  if (!schemes) return;
  if (const ColorScheme* scheme = schemes->Current()) Apply(*scheme);
}

void CarColorScheme::OnSavableChanged(const SavableChanged&) {
  if (!schemes) return;
  const ColorScheme* scheme = schemes->Current();
  // The pointer comparison skips the repaint when the event leaves the scheme as it was; a null
  // scheme keeps the last one applied.
  if (scheme && scheme != applied) Apply(*scheme);
}

void CarColorScheme::Apply(const ColorScheme& scheme) {
  applied = &scheme;
  if (auto* paint = GetComponent<ColorRandomizer>()) paint->SetPalettes(scheme.Steerable, scheme.Traffic);
  if (const auto* indicator = GetComponent<CarIndicator>()) {
    const Collectible* collectible = GetComponent<Collectible>();
    const bool premium = collectible && collectible->Type() != CollectibleType::None;
    // Indicator() is null until CarIndicator has woken, and Tint then does nothing.
    Tint(indicator->Indicator(), premium ? scheme.PremiumIndicator : scheme.Indicator, false);
  }
  if (const auto* movement = GetComponent<CarMovement>()) {
    engine::GameObject& root = gameObject();
    if (!movement->parts.steeringMarker.empty())
      Tint(root.FindChild(movement->parts.steeringMarker), scheme.SteeringMarker, true);
    if (!movement->parts.closeCallMarker.empty())
      Tint(root.FindChild(movement->parts.closeCallMarker), scheme.CloseCallMarker, true);
  }
}
