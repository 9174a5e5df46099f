#pragma once
// Keyboard keys and gamepad d-pads to the game's keys.
#include <array>
#include <vector>

#include "platform/host.hpp"

namespace platform {

// A GLFW key code to the game's key; Key::Unknown for keys the game ignores.
Key KeyFromGlfw(int glfwKey);

// Turns polled d-pad states into key presses and releases, so a gamepad
// steers like the arrow keys. One tracker per gamepad.
class DpadKeys {
 public:
  enum Direction { kUp, kRight, kDown, kLeft, kCount };
  // The events for the change from the last poll to pressed; a pad that
  // went away polls as nothing pressed, which releases what was held.
  void Poll(const std::array<bool, kCount>& pressed, std::vector<KeyEvent>& out);

 private:
  std::array<bool, kCount> held_{};
};

}  // namespace platform
