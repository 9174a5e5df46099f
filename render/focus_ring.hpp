#pragma once
// The keyboard focus ring (engine::UiFocus) drawn over the interface: a
// light line with a dark halo on both sides, so it shows on any background.
#include "engine/ui/ui_focus.hpp"
#include "render/ui_draw_list.hpp"

namespace render {

void AppendFocusRing(const engine::FocusRing& ring, UiDrawList& out);

}  // namespace render
