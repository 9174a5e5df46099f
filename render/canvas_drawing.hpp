#pragma once
// Turns the interface canvas model (engine::UiDrawList: images and text
// labels with final colours and pixel geometry) into the renderer's quads.
// Rectangles, rounded rectangles and circles become signed-distance
// shapes; sprites of the set "icons" are the project's icons by name
// ("play", "gear", "back", "star", "coin", "car", "sound", "music",
// "vibration", "lock", "close"); a sprite with a run-time texture id shows
// the render target of that id; text is laid out by the label and drawn
// with the bundle's fonts at the canvas's pixel scale.
#include <string_view>

#include "engine/ui/ui_draw_list.hpp"
#include "render/icons.hpp"
#include "render/ui_draw_list.hpp"

namespace render {

class Font;

inline constexpr std::string_view kIconSpriteSet = "icons";
// The icon of a sprite name of the "icons" set; false for other names.
bool IconByName(std::string_view name, Icon& out);

void AppendCanvas(const engine::UiDrawList& canvas, UiDrawList& out, Font* regular, Font* bold,
                  const IconAtlas& icons);

}  // namespace render
