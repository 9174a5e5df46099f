/*
 * Finds the UiRect on the graphic's own object anew each call.
 */
#include "engine/ui/graphic.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

UiRect* Graphic::GetRect() const { return Find<UiRect>(gameObject()); }

}  // namespace engine
