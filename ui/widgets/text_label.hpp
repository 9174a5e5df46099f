#pragma once
// Lets localization and the counters drive a canvas text label: a component
// beside the label's engine::Text that reads and writes its text.
#include <string>

#include "engine/component.hpp"
#include "engine/ui/text.hpp"
#include "localization/text_target.hpp"

class TextLabel : public engine::Behaviour<TextLabel>, public TextTarget {
 public:
  const std::string& GetText() const override;
  void SetText(const std::string& text) override;

  // The canvas text on the same object, or null.
  engine::Text* Label() const { return gameObject().GetComponent<engine::Text>(); }

 private:
  std::string empty;
};
