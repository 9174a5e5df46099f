#pragma once
// Small builders for interface elements: rectangles, shapes, labels,
// buttons and switches, each a scene object under a parent. Labels given a
// localization key show its text in the current language and follow
// language changes.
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

namespace UiFactory {
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// A rectangle at `position` from the anchor point `anchor` (fractions of
// the parent), of `size` canvas units.
GameObject& Rect(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
// A rectangle that fills its parent, inset by `inset` on every side.
GameObject& Fill(GameObject& parent, std::string name, float inset = 0);

engine::Image& Shape(GameObject& object, Color color, engine::ImageShape shape = engine::ImageShape::RoundedRectangle,
                     float cornerRadius = 0);
// A rounded card with a soft shadow below it.
GameObject& Card(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color color);

// A label filling `object`; with localize, its text is a table key.
engine::Text& Label(GameObject& object, std::string_view text, float fontSize, Color color, bool bold = true,
                    bool localize = true);
// A rounded button with a caption (a table key).
engine::Button& Button(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                       std::string_view captionKey, float fontSize = 60, Color captionColor = {1, 1, 1, 1});
// One of the project's drawn icons ("play", "gear", "back", "star", "coin",
// "car", "sound", "music", "vibration", "lock", "close") filling `object`.
engine::Image& Icon(GameObject& object, std::string_view icon, Color color);
// A round button with an icon.
engine::Button& IconButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, float diameter,
                           Color color, std::string_view icon, Color iconColor);
// An on/off switch: a pill track whose knob shows while on.
engine::Toggle& Switch(GameObject& parent, std::string name, Vec2 anchor, Vec2 position);
}  // namespace UiFactory
