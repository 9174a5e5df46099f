/*
 * Looks a browser key code up in a small fixed table by linear scan; the match is exact and
 * case-sensitive.
 */
#include "platform/dom_keys.hpp"

#include <utility>

namespace platform {

Key KeyFromDomCode(std::string_view code) {
  // Several codes may share a key: Backspace and BrowserBack both give Key::Back, Enter and
  // NumpadEnter both Key::Enter.
  static constexpr std::pair<std::string_view, Key> kCodes[] = {
      {"ArrowLeft", Key::Left},
      {"ArrowRight", Key::Right},
      {"ArrowUp", Key::Up},
      {"ArrowDown", Key::Down},
      {"KeyA", Key::A},
      {"KeyD", Key::D},
      {"KeyW", Key::W},
      {"KeyS", Key::S},
      {"Escape", Key::Escape},
      {"Backspace", Key::Back},
      {"BrowserBack", Key::Back},
      {"Enter", Key::Enter},
      {"NumpadEnter", Key::Enter},
      {"Space", Key::Space},
      {"Tab", Key::Tab},
      {"F12", Key::F12},
  };
  for (const auto& [name, key] : kCodes)
    if (name == code) return key;
  return Key::Unknown;
}

}  // namespace platform
