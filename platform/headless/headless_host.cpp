#include "platform/headless/headless_host.hpp"

#include "platform/language.hpp"

namespace platform {

std::string HeadlessHost::DeviceLanguage() const { return LanguageFromEnvironment(); }

bool HeadlessHost::OpenUrl(const std::string&) { return false; }

int HeadlessHost::Run(App& app) {
  app.Init();
  while (app.Frame(kFrameSeconds)) {
  }
  app.Shutdown();
  return 0;
}

}  // namespace platform
