#pragma once
// A text label. Its authored text is what localization and the counters read
// as their key.
#include <string>

#include "engine/component.hpp"
#include "localization/text_target.hpp"

class WidgetText : public engine::Behaviour<WidgetText>, public TextTarget {
 public:
  WidgetText() = default;
  explicit WidgetText(std::string authored) : text(std::move(authored)) {}
  const std::string& GetText() const override { return text; }
  void SetText(const std::string& value) override { text = value; }
  float FontSize() const { return fontSize; }
  void SetFontSize(float size) { fontSize = size; }

 private:
  std::string text;
  float fontSize = 48;
};
