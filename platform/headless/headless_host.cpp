/*
 * Drives the app in a plain loop with a constant time step, so game time does not depend on the
 * clock.
 */
#include "platform/headless/headless_host.hpp"

#include "platform/language.hpp"

namespace platform {

std::string HeadlessHost::DeviceLanguage() const { return LanguageFromEnvironment(); }

bool HeadlessHost::OpenUrl(const std::string&) { return false; }

void HeadlessHost::PlayHaptic(engine::HapticType type) {
  const auto index = static_cast<size_t>(type);
  // A type beyond the counters is dropped, not written out of bounds.
  if (index < haptics_.size()) ++haptics_[index];
}

int HeadlessHost::Run(App& app) {
  app.Init();
  while (app.Frame(kFrameSeconds)) {
  }
  app.Shutdown();
  return 0;
}

}  // namespace platform
