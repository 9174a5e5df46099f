#pragma once
// A pop-up of a text; the template is the first text label among the
// component's object and its descendants. Show picks one of the localized
// alternatives of a key at random (the key itself when the tables have no
// list for it); ShowRaw shows a text as it is.
#include <string>
#include <string_view>

#include "effects/feedback/feedback_graphic.hpp"
#include "engine/ui/text.hpp"

class FeedbackMessage : public FeedbackGraphic<engine::Text> {
 public:
  void Show(std::string_view key, engine::Vec3 worldPosition);
  void ShowRaw(const std::string& text, engine::Vec3 worldPosition);

 protected:
  FeedbackMessage() = default;
  FeedbackMessage(const FeedbackMessage& other) : FeedbackGraphic(other) {}
  void Begin() override;
  engine::Text* Graphic() const override { return message.Get(); }

 private:
  engine::Handle<engine::Text> message;
};
