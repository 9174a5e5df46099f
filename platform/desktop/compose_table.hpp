#pragma once
// The window takes no typed text (no character callback), yet GLFW opens an
// X input method, which parses the locale's whole compose table a character
// at a time, a tenth of the window's opening. While an EmptyComposeTable
// lives that parse is given an empty table, unless the player named one; the
// setting is taken back when it ends, so that programs the game starts (the
// URL opener) see the environment as it was. The variable is added last and
// removed again, so a thread reading the environment meanwhile (the start-up
// thread's audio device) sees every other entry where it was.
#include <cstdlib>

namespace platform {

class EmptyComposeTable {
 public:
  EmptyComposeTable() : set_(std::getenv("XCOMPOSEFILE") == nullptr) {
    if (set_) setenv("XCOMPOSEFILE", "/dev/null", 0);
  }
  ~EmptyComposeTable() {
    if (set_) unsetenv("XCOMPOSEFILE");
  }
  EmptyComposeTable(const EmptyComposeTable&) = delete;
  EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

 private:
  bool set_;
};

}  // namespace platform
