#pragma once
// Small builders for interface elements, each a scene object under a parent,
// placed and styled by its layout entry (ui_layout.hpp): the object takes the
// entry's name, so layout keys and object names are one. Labels given a
// localization key show its text in the current language and follow
// language changes.
//
// The fields each builder reads, beyond the placement (anchor, position,
// size, pivot):
//   Fill    "inset" (optional, 0)
//   Shape   "color", "corner" (optional, 0)
//   Card    "color", "corner" (theme CardCorner); a shadow by the theme's
//           CardShadow and CardShadowOffset
//   Label   "fontSize", "textColor", "bold" (true), "minFontSize" (half the
//           size), "align" (center), "wrap" (true), "lineSpacing" (1),
//           "shadowColor" and "shadowOffset" (none)
//   Button  "color", "fontSize" (theme ButtonText), "textColor" (theme
//           ButtonText), "gloss" (the alpha of a highlight over the upper
//           half; theme ButtonGloss); a darker shadow by ButtonShadowOffset
//           and ButtonShadowDarken, a caption inset by ButtonCaptionInset
//   Icon    "color"
//   IconButton "color", "iconColor", "corner" (a rounded square instead of
//           a circle), "shadowOffset" (a soft shadow below; none at 0); the
//           icon inset by IconInset (a fraction of the diameter)
//   Switch  the theme's Switch* entries
// Buttons, icon buttons and switches also take "focusOrder" (0: reading
// order) and "cancel" (false), their part in keyboard navigation.
#include <string>
#include <string_view>

#include "engine/math.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/toggle_group.hpp"
#include "engine/ui/ui_rect.hpp"
#include "ui/layout/ui_layout.hpp"

namespace UiFactory {
using engine::GameObject;

GameObject& Rect(GameObject& parent, const UiLayout& entry);
// A rectangle that fills its parent, inset on every side.
GameObject& Fill(GameObject& parent, const UiLayout& entry);
// A structural rectangle filling its parent, with no look of its own.
GameObject& Fill(GameObject& parent, std::string name);

engine::Image& Shape(GameObject& object, const UiLayout& entry,
                     engine::ImageShape shape = engine::ImageShape::RoundedRectangle);
// A rounded card with a soft shadow below it.
GameObject& Card(GameObject& parent, const UiLayout& entry);

// A label on `object`; with localize, its text is a table key.
engine::Text& Label(GameObject& object, const UiLayout& entry, std::string_view text, bool localize = true);
// A rectangle with a label in it.
engine::Text& LabelRect(GameObject& parent, const UiLayout& entry, std::string_view text, bool localize = true);
// A rounded button with a caption (a table key; none when empty).
engine::Button& Button(GameObject& parent, const UiLayout& entry, std::string_view captionKey);
// One of the project's drawn icons ("play", "gear", "back", "star", "coin",
// "car", "sound", "music", "vibration", "lock", "close") on `object`.
engine::Image& Icon(GameObject& object, const UiLayout& entry, std::string_view icon);
// A rectangle holding an icon.
engine::Image& IconRect(GameObject& parent, const UiLayout& entry, std::string_view icon);
// A round button with an icon; its diameter is the entry's width.
engine::Button& IconButton(GameObject& parent, const UiLayout& entry, std::string_view icon);
// An on/off switch: a pill track whose knob slides to the lit side while on.
engine::Toggle& Switch(GameObject& parent, const UiLayout& entry);
}  // namespace UiFactory
