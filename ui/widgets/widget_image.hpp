#pragma once
// A filled shape in one colour; panels and overlays fade it through its alpha.
#include "engine/component.hpp"
#include "engine/math.hpp"

class WidgetImage : public engine::Behaviour<WidgetImage> {
 public:
  const engine::Color& GetColor() const { return color; }
  void SetColor(engine::Color c) { color = c; }
  void SetAlpha(float alpha) { color.a = alpha; }

 private:
  engine::Color color{1, 1, 1, 1};
};
