/*
 * Finds the template graphic of an image or text pop-up and fills in each copy shown. Begin stores
 * the template before the base class's Begin runs, so Graphic() already returns it there. Each
 * display asks the base for a copy and sets its content only if it got one.
 */
#include "effects/feedback/feedback_image.hpp"
#include "effects/feedback/feedback_message.hpp"
#include "engine/random.hpp"
#include "localization/localization_manager.hpp"

void FeedbackImage::Begin() {
  image = gameObject().GetComponentInChildren<engine::Image>(true);
  FeedbackGraphic::Begin();
}

void FeedbackImage::Show(const engine::Sprite& sprite, engine::Vec3 worldPosition) {
  if (engine::Image* copy = FeedbackGraphic::Show(worldPosition)) copy->SetSprite(sprite);
}

void FeedbackMessage::Begin() {
  message = gameObject().GetComponentInChildren<engine::Text>(true);
  FeedbackGraphic::Begin();
}

void FeedbackMessage::Show(std::string_view key, engine::Vec3 worldPosition) {
  const std::vector<std::string>& alternatives = LocalizationManager::LocalizeArray(key);
  if (alternatives.empty()) {
    ShowRaw(std::string(key), worldPosition);
    return;
  }
  // The pick relies on Range leaving out its upper bound: 3 alternatives must give index 0, 1 or
  // 2.
  ShowRaw(alternatives[static_cast<size_t>(engine::Random::Cosmetic().Range(0, static_cast<int>(alternatives.size())))],
          worldPosition);
}

void FeedbackMessage::ShowRaw(const std::string& text, engine::Vec3 worldPosition) {
  if (engine::Text* copy = FeedbackGraphic::Show(worldPosition)) copy->SetText(text);
}
