#pragma once
// A picture that stands for something in menus: an authored image of the
// bundle, or one rendered while the game runs. It says what the interface
// draws (a sprite: a drawn icon, or a run-time picture's texture) and the
// colour that sprite is drawn in when nothing else tints it.
#include <string>
#include <string_view>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/ui/sprite.hpp"

class Picture : public engine::Tracked {
 public:
  explicit Picture(std::string name = {}, engine::Sprite sprite = {}, engine::Color tint = {1, 1, 1, 1})
      : name_(std::move(name)), sprite_(std::move(sprite)), tint_(tint) {}
  const std::string& Name() const { return name_; }
  std::string_view DisplayName() const override { return name_; }
  const engine::Sprite& Sprite() const { return sprite_; }
  engine::Color Tint() const { return tint_; }

 private:
  std::string name_;
  engine::Sprite sprite_;
  engine::Color tint_;
};
