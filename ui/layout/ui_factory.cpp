#include "ui/layout/ui_factory.hpp"

#include "localization/localize_text.hpp"
#include "ui/layout/switch_knob.hpp"
#include "ui/layout/ui_style.hpp"
#include "ui/widgets/text_label.hpp"

namespace UiFactory {

GameObject& Rect(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject& object = parent.AddChild(std::move(name));
  engine::UiRect& rect = object.AddComponent<engine::UiRect>();
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return object;
}

GameObject& Fill(GameObject& parent, std::string name, float inset) {
  GameObject& object = parent.AddChild(std::move(name));
  engine::UiRect& rect = object.AddComponent<engine::UiRect>();
  rect.Stretch();
  rect.SetOffsetMin({inset, inset});
  rect.SetOffsetMax({-inset, -inset});
  return object;
}

engine::Image& Shape(GameObject& object, Color color, engine::ImageShape shape, float cornerRadius) {
  engine::Image& image = object.AddComponent<engine::Image>();
  image.SetShape(shape);
  image.SetCornerRadius(cornerRadius);
  image.SetColor(color);
  return image;
}

GameObject& Card(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
  GameObject& shadow = Rect(parent, name + "Shadow", anchor, position + Vec2{0, -14}, size);
  Shape(shadow, UiStyle::Shadow, engine::ImageShape::RoundedRectangle, UiStyle::Corner).SetRaycastTarget(false);
  GameObject& card = Rect(parent, std::move(name), anchor, position, size);
  Shape(card, color, engine::ImageShape::RoundedRectangle, UiStyle::Corner);
  return card;
}

engine::Text& Label(GameObject& object, std::string_view text, float fontSize, Color color, bool bold,
                    bool localize) {
  engine::Text& label = object.AddComponent<engine::Text>();
  label.SetText(std::string(text));
  label.SetFontSize(fontSize);
  label.SetBold(bold);
  label.SetColor(color);
  label.SetAutoSize(true, static_cast<int>(fontSize * 0.5f), static_cast<int>(fontSize));
  if (localize) {
    object.AddComponent<TextLabel>();
    object.AddComponent<LocalizeText>();
  }
  return label;
}

engine::Button& Button(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                       std::string_view captionKey, float fontSize, Color captionColor) {
  GameObject& shadow = Rect(parent, name + "Shadow", anchor, position + Vec2{0, -12}, size);
  Shape(shadow, color * 0.7f + Color{0, 0, 0, 0.3f}, engine::ImageShape::RoundedRectangle, size.y * 0.5f)
      .SetRaycastTarget(false);
  GameObject& object = Rect(parent, std::move(name), anchor, position, size);
  Shape(object, color, engine::ImageShape::RoundedRectangle, size.y * 0.5f);
  engine::Button& button = object.AddComponent<engine::Button>();
  if (!captionKey.empty()) Label(Fill(object, "Caption", 16), captionKey, fontSize, captionColor);
  return button;
}

engine::Image& Icon(GameObject& object, std::string_view icon, Color color) {
  engine::Image& image = object.AddComponent<engine::Image>();
  image.SetSprite({"icons", std::string(icon)});
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

engine::Button& IconButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, float diameter,
                           Color color, std::string_view icon, Color iconColor) {
  GameObject& object = Rect(parent, std::move(name), anchor, position, {diameter, diameter});
  Shape(object, color, engine::ImageShape::Circle);
  engine::Button& button = object.AddComponent<engine::Button>();
  Icon(Fill(object, "Icon", diameter * 0.22f), icon, iconColor);
  return button;
}

engine::Toggle& Switch(GameObject& parent, std::string name, Vec2 anchor, Vec2 position) {
  GameObject& track = Rect(parent, std::move(name), anchor, position, {180, 96});
  engine::Image& trackImage = Shape(track, UiStyle::Muted, engine::ImageShape::RoundedRectangle, 48);
  engine::Toggle& toggle = track.AddComponent<engine::Toggle>();
  GameObject& knob = Rect(track, "Knob", {0, 0.5f}, {48, 0}, {76, 76});
  Shape(knob, UiStyle::Light, engine::ImageShape::Circle).SetRaycastTarget(false);
  track.AddComponent<SwitchKnob>().SetParts(&trackImage, knob.GetComponent<engine::UiRect>());
  return toggle;
}

}  // namespace UiFactory
