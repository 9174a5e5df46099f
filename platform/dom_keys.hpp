#pragma once
// Browser keyboard codes (KeyboardEvent.code: the physical key, independent
// of the layout) to the game's keys.
#include <string_view>

#include "platform/host.hpp"

namespace platform {

// Key::Unknown for keys the game ignores, which the page keeps.
Key KeyFromDomCode(std::string_view code);

}  // namespace platform
