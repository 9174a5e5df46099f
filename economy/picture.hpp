#pragma once
// A picture that stands for something in menus: an authored image of the
// bundle, or one rendered while the game runs.
#include <string>
#include <string_view>

#include "engine/handle.hpp"

class Picture : public engine::Tracked {
 public:
  explicit Picture(std::string name = {}) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  std::string_view DisplayName() const override { return name_; }

 private:
  std::string name_;
};
