#pragma once
// A text label that LocalizeText can drive. The interface canvas's text
// component implements it; so can any component that shows a string.
#include <string>

class TextTarget {
 public:
  virtual ~TextTarget() = default;
  virtual const std::string& GetText() const = 0;
  virtual void SetText(const std::string& text) = 0;
};
