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
  const ColorPalette* palette = isSteerable ? defaultColorPalette : npcColorPalette;
  PaintBody(gameObject(), palette ? palette->GetRandomColor() : engine::Color{1, 1, 1, 1});
}

void ColorRandomizer::PaintBody(engine::GameObject& model, engine::Color color) {
  PaintableRenderer* renderer = model.GetComponentInChildren<PaintableRenderer>(true);
  if (renderer && renderer->MaterialCount() > 1) renderer->SetColor(1, "_BaseColor", color);
}
