/*
 * Keeps a car's paint as a position within a palette, so it can be looked up again when the
 * palettes change. Paint draws the position and ApplyPick turns it into a colour. Awake paints
 * once; the car's own CarSpawned event paints again by its lane.
 */
#include "cars/color_randomizer.hpp"

#include "cars/car.hpp"
#include "cars/color_palette.hpp"
#include "cars/visual_hooks.hpp"
#include "core/events/car_events.hpp"
#include "engine/game_object.hpp"
#include "level/lane.hpp"

void ColorRandomizer::Awake() {
  car = GetComponent<Car>();
  subscriptions.Add(CarSpawned::Subscribe<&ColorRandomizer::OnCarSpawned>(this));
  Paint(defaultColorPalette != nullptr);
}

void ColorRandomizer::OnCarSpawned(const CarSpawned& e) {
  if (e.Car != car) return;
  const Lane* lane = e.Lane.Get();
  Paint(lane && lane->CanSteer());
}

// With no palette for the kind of car the body stays white, as an empty palette paints it.
void ColorRandomizer::Paint(bool isSteerable) {
  steerable = isSteerable;
  const ColorPalette* palette = isSteerable ? defaultColorPalette : npcColorPalette;
  const size_t count = palette ? palette->Colors.size() : 0;
  // The middle of the drawn entry's share, so rounding cannot slip to a neighbour: index 2 of 4
  // gives 0.625, which ApplyPick reads as 2 again, or as 5 in a palette of 8.
  pick = count == 0 ? 0 : (static_cast<float>(palette->RandomIndex()) + 0.5f) / static_cast<float>(count);
  ApplyPick();
}

void ColorRandomizer::SetPalettes(const ColorPalette* steerablePalette, const ColorPalette* trafficPalette) {
  defaultColorPalette = steerablePalette;
  npcColorPalette = trafficPalette;
  if (pick >= 0) ApplyPick();
}

void ColorRandomizer::ApplyPick() {
  const ColorPalette* palette = steerable ? defaultColorPalette : npcColorPalette;
  const engine::Color color =
      palette ? palette->ColorAt(static_cast<int>(pick * static_cast<float>(palette->Colors.size())))
              : engine::Color{1, 1, 1, 1};
  PaintBody(gameObject(), color);
}

void ColorRandomizer::PaintBody(engine::GameObject& model, engine::Color color) {
  PaintableRenderer* renderer = model.GetComponentInChildren<PaintableRenderer>(true);
  if (renderer && renderer->MaterialCount() > 1) renderer->SetColor(1, "_BaseColor", color);
}
