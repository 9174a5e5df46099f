/*
 * Builds interface elements from layout entries: each builder reads its fields, adds child objects
 * under the parent and returns the component or object the caller goes on with. The public
 * builders rest on a few private ones: Place and FillRect add the rectangle, Paint the image,
 * Caption the text and DropShadow the shadow. Fields read without a fallback are required, so
 * leaving one out gives a visible default and a report; the others fall back to the theme or a
 * constant. Shadows are added before their element, because the order of children decides what
 * lies on top.
 */
#include "ui/layout/ui_factory.hpp"

#include <algorithm>

#include "localization/localize_text.hpp"
#include "ui/layout/switch_knob.hpp"
#include "ui/widgets/text_label.hpp"

namespace UiFactory {
namespace {
using engine::TextAlignment;

// A missing "align" means center without a report; an unknown word also gives center but is
// reported.
TextAlignment Alignment(const UiLayout& entry) {
  static const std::pair<const char*, TextAlignment> kNames[] = {
      {"upperLeft", TextAlignment::UpperLeft},   {"upperCenter", TextAlignment::UpperCenter},
      {"upperRight", TextAlignment::UpperRight}, {"left", TextAlignment::MiddleLeft},
      {"center", TextAlignment::MiddleCenter},   {"right", TextAlignment::MiddleRight},
      {"lowerLeft", TextAlignment::LowerLeft},   {"lowerCenter", TextAlignment::LowerCenter},
      {"lowerRight", TextAlignment::LowerRight}};
  const std::string word = entry.Word("align", "center");
  for (const auto& [name, alignment] : kNames)
    if (word == name) return alignment;
  entry.Report("align", "not an alignment name; center is used");
  return TextAlignment::MiddleCenter;
}

GameObject& Place(GameObject& object, const Placement& at) {
  engine::UiRect& rect = object.AddComponent<engine::UiRect>();
  // Both anchors are the same point, so the rectangle does not stretch with its parent and the
  // size delta is its full size.
  rect.SetAnchors(at.anchor, at.anchor);
  rect.SetPivot(at.pivot);
  rect.SetSizeDelta(at.size);
  rect.SetAnchoredPosition(at.position);
  return object;
}

GameObject& FillRect(GameObject& parent, std::string name, float inset) {
  GameObject& object = parent.AddChild(std::move(name));
  engine::UiRect& rect = object.AddComponent<engine::UiRect>();
  rect.Stretch();
  // The offsets count from the parent's corners: an inset of 10 gives (10, 10) and (-10, -10), a
  // rectangle 20 smaller each way.
  rect.SetOffsetMin({inset, inset});
  rect.SetOffsetMax({-inset, -inset});
  return object;
}

engine::Image& Paint(GameObject& object, engine::Color color, engine::ImageShape shape, float corner) {
  engine::Image& image = object.AddComponent<engine::Image>();
  image.SetShape(shape);
  image.SetCornerRadius(corner);
  image.SetColor(color);
  return image;
}

// A shadow of `at`'s rectangle, lowered by `drop`, drawn before the element.
void DropShadow(GameObject& parent, const std::string& name, Placement at, float drop, engine::Color color,
                float corner) {
  // The placement is a copy, so the caller can still use its own for the element. Y grows upwards,
  // so subtracting lowers the shadow.
  at.position.y -= drop;
  Paint(Place(parent.AddChild(name + "Shadow"), at), color, engine::ImageShape::RoundedRectangle, corner)
      .SetRaycastTarget(false);
}
// A label whose size and colour the caller has read; the rest of its look
// comes from the entry's optional fields.
engine::Text& Caption(GameObject& object, const UiLayout& entry, std::string_view text, float size, engine::Color color,
                      bool localize) {
  engine::Text& label = object.AddComponent<engine::Text>();
  label.SetText(std::string(text));
  label.SetFontSize(size);
  label.SetBold(entry.Flag("bold", true));
  label.SetColor(color);
  label.SetAlignment(Alignment(entry));
  label.SetWrap(entry.Flag("wrap", true));
  label.SetLineSpacing(entry.Number("lineSpacing", 1));
  // The text shrinks to fit between the two sizes: a size of 40 without "minFontSize" may go down
  // to 20. Fractions are cut off by the casts.
  label.SetAutoSize(true, static_cast<int>(entry.Number("minFontSize", size * 0.5f)), static_cast<int>(size));
  // The default shadow falls straight down by 6% of the font size, which is 3 units at size 50.
  if (entry.Has("shadowColor"))
    label.SetShadow(entry.Color("shadowColor"), entry.Vector("shadowOffset", {0, -size * 0.06f}));
  // With localize, the text set above is a table key; without it, the text stays as passed until
  // other code changes it.
  if (localize) {
    object.AddComponent<TextLabel>();
    object.AddComponent<LocalizeText>();
  }
  return label;
}
}  // namespace

// The control's place in keyboard navigation: "focusOrder" puts it first in
// its screen's focus order (lowest first), "cancel" makes it the control
// Escape presses.
void Navigation(engine::Selectable& control, const UiLayout& entry) {
  control.SetNavigationOrder(static_cast<int>(entry.Number("focusOrder", 0)));
  control.SetIsCancel(entry.Flag("cancel", false));
}

GameObject& Rect(GameObject& parent, const UiLayout& entry) {
  return Place(parent.AddChild(entry.Name()), entry.Place());
}

// The entry gives only the name and the inset here; placement fields such as "anchor" are not
// read.
GameObject& Fill(GameObject& parent, const UiLayout& entry) {
  return FillRect(parent, entry.Name(), entry.Number("inset", 0));
}

GameObject& Fill(GameObject& parent, std::string name) { return FillRect(parent, std::move(name), 0); }

engine::Image& Shape(GameObject& object, const UiLayout& entry, engine::ImageShape shape) {
  return Paint(object, entry.Color("color"), shape, entry.Number("corner", 0));
}

GameObject& Card(GameObject& parent, const UiLayout& entry) {
  const UiTheme& theme = entry.Theme();
  const Placement at = entry.Place();
  const float corner = entry.Number("corner", theme.Size("CardCorner"));
  // The shadow is a sibling named after the card, "LevelPillShadow" for "LevelPill", and shares
  // its placement and corner so that the outlines match.
  DropShadow(parent, entry.Name(), at, theme.Size("CardShadowOffset"), theme.Color("CardShadow"), corner);
  GameObject& card = Place(parent.AddChild(entry.Name()), at);
  Paint(card, entry.Color("color", "Card"), engine::ImageShape::RoundedRectangle, corner);
  return card;
}

// Size and colour are required here: without them the label is 48 high, magenta and reported.
engine::Text& Label(GameObject& object, const UiLayout& entry, std::string_view text, bool localize) {
  return Caption(object, entry, text, entry.Number("fontSize"), entry.Color("textColor"), localize);
}

engine::Text& LabelRect(GameObject& parent, const UiLayout& entry, std::string_view text, bool localize) {
  return Label(Rect(parent, entry), entry, text, localize);
}

engine::Button& Button(GameObject& parent, const UiLayout& entry, std::string_view captionKey) {
  const UiTheme& theme = entry.Theme();
  const Placement at = entry.Place();
  const engine::Color color = entry.Color("color");
  // Half the height as radius makes the ends full half circles: 60 for a button 120 high.
  const float corner = at.size.y * 0.5f;
  // Clamped because it is a blend weight towards black: at 0.25 a channel of 0.8 becomes 0.6. The
  // shadow keeps the button's own alpha.
  const float darken = std::clamp(theme.Size("ButtonShadowDarken"), 0.0f, 1.0f);
  DropShadow(parent, entry.Name(), at, theme.Size("ButtonShadowOffset"),
             Lerp(color, engine::Color{0, 0, 0, 1}, darken).WithAlpha(color.a), corner);
  GameObject& object = Place(parent.AddChild(entry.Name()), at);
  Paint(object, color, engine::ImageShape::RoundedRectangle, corner);
  engine::Button& button = object.AddComponent<engine::Button>();
  Navigation(button, entry);
  // A soft highlight over the upper half, under the caption.
  if (const float gloss = entry.Number("gloss", theme.Size("ButtonGloss")); gloss > 0) {
    GameObject& shine = object.AddChild("Gloss");
    engine::UiRect& rect = shine.AddComponent<engine::UiRect>();
    // The highlight spans 52% to 90% of the height, so it is 38% high, and its radius of 19% makes
    // it a pill too. On a button 100 high that is 38 high with a radius of 19, set in by 12 at
    // both ends.
    const float inset = at.size.y * 0.12f;
    rect.SetAnchors({0, 0.52f}, {1, 0.9f});
    rect.SetOffsetMin({inset, 0});
    rect.SetOffsetMax({-inset, 0});
    Paint(shine, engine::Color{1, 1, 1, std::min(gloss, 1.0f)}, engine::ImageShape::RoundedRectangle, at.size.y * 0.19f)
        .SetRaycastTarget(false);
  }
  if (!captionKey.empty()) {
    // Caption is called directly and not through Label, because here the size and colour fall back
    // to the theme and are not required.
    Caption(FillRect(object, "Caption", theme.Size("ButtonCaptionInset")), entry, captionKey,
            entry.Number("fontSize", theme.Size("ButtonText")), entry.Color("textColor", "ButtonText"), true);
  }
  return button;
}

engine::Image& Icon(GameObject& object, const UiLayout& entry, std::string_view icon) {
  engine::Image& image = object.AddComponent<engine::Image>();
  image.SetSprite({"icons", std::string(icon)});
  image.SetColor(entry.Color("color"));
  image.SetRaycastTarget(false);
  return image;
}

engine::Image& IconRect(GameObject& parent, const UiLayout& entry, std::string_view icon) {
  return Icon(Rect(parent, entry), entry, icon);
}

engine::Button& IconButton(GameObject& parent, const UiLayout& entry, std::string_view icon) {
  Placement at = entry.Place();
  // Done before anything is drawn, so shadow, face and icon agree: a size of [120, 80] gives a
  // circle 120 across.
  at.size.y = at.size.x;
  // The mere presence of "corner" picks the rounded square, even when its value is 0.
  const bool rounded = entry.Has("corner");
  const float corner = rounded ? entry.Number("corner", 0) : at.size.x * 0.5f;
  if (const float drop = entry.Number("shadowOffset", 0); drop > 0)
    DropShadow(parent, entry.Name(), at, drop, entry.Theme().Color("CardShadow"), corner);
  GameObject& object = Place(parent.AddChild(entry.Name()), at);
  Paint(object, entry.Color("color"), rounded ? engine::ImageShape::RoundedRectangle : engine::ImageShape::Circle,
        corner);
  engine::Button& button = object.AddComponent<engine::Button>();
  Navigation(button, entry);
  // IconInset is a fraction of the width: at 0.25 a button 100 wide leaves 25 on each side and an
  // icon 50 wide.
  GameObject& holder = FillRect(object, "Icon", at.size.x * entry.Theme().Size("IconInset"));
  // Icon is not used here because it tints by "color", which is already the button's face; the
  // icon has "iconColor".
  engine::Image& image = holder.AddComponent<engine::Image>();
  image.SetSprite({"icons", std::string(icon)});
  image.SetColor(entry.Color("iconColor"));
  image.SetRaycastTarget(false);
  return button;
}

// Built in the off state, with the dim track and the knob at the left end; SwitchKnob then redraws
// both from the toggle.
engine::Toggle& Switch(GameObject& parent, const UiLayout& entry) {
  const UiTheme& theme = entry.Theme();
  Placement at = entry.Place();
  GameObject& track = Place(parent.AddChild(entry.Name()), at);
  engine::Image& trackImage =
      Paint(track, theme.Color("SwitchOff"), engine::ImageShape::RoundedRectangle, at.size.y * 0.5f);
  engine::Toggle& toggle = track.AddComponent<engine::Toggle>();
  Navigation(toggle, entry);
  const float knobSize = theme.Size("SwitchKnob");
  // Half the track's height centres the knob in the rounded end: 48 for a track 96 high.
  const float knobInset = at.size.y * 0.5f;
  GameObject& knob = Place(track.AddChild("Knob"), {{0, 0.5f}, {0.5f, 0.5f}, {knobInset, 0}, {knobSize, knobSize}});
  Paint(knob, theme.Color("SwitchKnobFace"), engine::ImageShape::Circle, 0).SetRaycastTarget(false);
  SwitchKnob& look = track.AddComponent<SwitchKnob>();
  look.SetParts(&trackImage, knob.GetComponent<engine::UiRect>());
  look.SetLook(theme.Color("SwitchOn"), theme.Color("SwitchOff"), knobInset);
  return toggle;
}

}  // namespace UiFactory
