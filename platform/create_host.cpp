/*
 * Chooses the backend and hands the caller sole ownership of it. Outside the browser a missing
 * display or a window that fails to open leads to the headless host and a line on stderr, not to a
 * null result.
 */
#include <cstdio>
#include <cstdlib>

#include "platform/headless/headless_host.hpp"
#include "platform/host.hpp"

#if defined(__EMSCRIPTEN__)
#include "platform/web/web_host.hpp"
#else
#include "platform/desktop/desktop_host.hpp"
#endif

namespace platform {
namespace {

#if !defined(__EMSCRIPTEN__)
bool HasDisplay() {
  // One non-empty variable is enough, so X11 or Wayland alone will do.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}
#endif

}  // namespace

std::unique_ptr<Host> CreateHost(const HostOptions& options) {
#if defined(__EMSCRIPTEN__)
  // Headless: the web build's code run under node (the page never asks).
  if (options.headless) return std::make_unique<HeadlessHost>(options);
  return std::make_unique<WebHost>(options);
#else
  if (options.headless) return std::make_unique<HeadlessHost>(options);
  if (!HasDisplay()) {
    std::fprintf(stderr, "lanecode: no display ($DISPLAY and $WAYLAND_DISPLAY are unset): running headless\n");
    return std::make_unique<HeadlessHost>(options);
  }
  std::string error;
  // A null result comes with the reason in error, which the message below prints.
  if (std::unique_ptr<Host> desktop = DesktopHost::Create(options, error)) return desktop;
  std::fprintf(stderr, "lanecode: cannot open a window (%s): running headless\n", error.c_str());
  return std::make_unique<HeadlessHost>(options);
#endif
}

}  // namespace platform
