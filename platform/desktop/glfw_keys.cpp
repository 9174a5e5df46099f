/*
 * Translates GLFW input into the game's keys: keyboard codes through a stateless switch, d-pads by
 * comparing each poll with the one before.
 */
#include "platform/desktop/glfw_keys.hpp"

#include <GLFW/glfw3.h>

namespace platform {

Key KeyFromGlfw(int glfwKey) {
  switch (glfwKey) {
    case GLFW_KEY_LEFT: return Key::Left;
    case GLFW_KEY_RIGHT: return Key::Right;
    case GLFW_KEY_UP: return Key::Up;
    case GLFW_KEY_DOWN: return Key::Down;
    case GLFW_KEY_A: return Key::A;
    case GLFW_KEY_D: return Key::D;
    case GLFW_KEY_W: return Key::W;
    case GLFW_KEY_S: return Key::S;
    case GLFW_KEY_ESCAPE: return Key::Escape;
    case GLFW_KEY_BACKSPACE: return Key::Back;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER: return Key::Enter;
    case GLFW_KEY_SPACE: return Key::Space;
    case GLFW_KEY_TAB: return Key::Tab;
    case GLFW_KEY_F12: return Key::F12;
    default: return Key::Unknown;
  }
}

void DpadKeys::Poll(const std::array<bool, kCount>& pressed, std::vector<KeyEvent>& out) {
  // In the order of Direction, whose values index pressed and held_ too; changing one order alone
  // would swap directions.
  static constexpr Key kKeys[kCount] = {Key::Up, Key::Right, Key::Down, Key::Left};
  for (int d = 0; d < kCount; ++d) {
    // Only changes make events: polled as up, up, released, a direction gives one press and one
    // release, with no repeats.
    if (pressed[d] == held_[d]) continue;
    held_[d] = pressed[d];
    out.push_back({kKeys[d], pressed[d], false});
  }
}

}  // namespace platform
