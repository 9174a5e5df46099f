/*
 * Looks the label up at each call; without one, writes are dropped.
 */
#include "ui/widgets/text_label.hpp"

const std::string& TextLabel::GetText() const {
  engine::Text* text = Label();
  return text ? text->GetText() : empty;
}

void TextLabel::SetText(const std::string& text) {
  if (engine::Text* label = Label()) label->SetText(text);
}
