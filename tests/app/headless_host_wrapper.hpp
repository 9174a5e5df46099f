#pragma once
// The headless host with a few answers of a test's own: a test derives from
// it and overrides what its device differs in (the screen, the system's
// wish for less motion, where addresses go); the rest is the headless
// host's. It draws nothing and vibrates nothing.
#include <memory>
#include <string>

#include "platform/host.hpp"

class HeadlessHostWrapper : public platform::Host {
 public:
  HeadlessHostWrapper() {
    platform::HostOptions options;
    options.headless = true;
    inner_ = platform::CreateHost(options);
  }
  platform::Kind GetKind() const override { return inner_->GetKind(); }
  bool HasGraphics() const override { return false; }
  int FramebufferWidth() const override { return inner_->FramebufferWidth(); }
  int FramebufferHeight() const override { return inner_->FramebufferHeight(); }
  float PixelRatio() const override { return 1; }
  platform::SafeAreaInsets SafeArea() const override { return {}; }
  std::string DeviceLanguage() const override { return inner_->DeviceLanguage(); }
  bool OpenUrl(const std::string&) override { return false; }
  void PlayHaptic(engine::HapticType) override {}
  int Run(platform::App& app) override { return inner_->Run(app); }
  bool ReadPixels(std::string&, int&, int&) override { return false; }

 private:
  std::unique_ptr<platform::Host> inner_;
};
