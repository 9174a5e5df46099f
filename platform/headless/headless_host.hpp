#pragma once
// No window, no GL, no audio device: fixed 1/60 s frames as fast as the CPU
// allows, for tests, tools and machines without a display.
#include <array>

#include "platform/host.hpp"

namespace platform {

class HeadlessHost final : public Host {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  explicit HeadlessHost(const HostOptions& options) : width_(options.width), height_(options.height) {}

  Kind GetKind() const override { return Kind::Headless; }
  bool HasGraphics() const override { return false; }
  int FramebufferWidth() const override { return width_; }
  int FramebufferHeight() const override { return height_; }
  float PixelRatio() const override { return 1.0f; }
  SafeAreaInsets SafeArea() const override { return {}; }
  std::string DeviceLanguage() const override;
  // There is no system to show an address in; a valid one is refused too.
  bool OpenUrl(const std::string& url) override;
  // Nothing to feel; each pulse is counted by type (tests).
  void PlayHaptic(engine::HapticType type) override;
  int HapticCount(engine::HapticType type) const { return haptics_[static_cast<size_t>(type) % haptics_.size()]; }
  // A clipboard of the process's own, so runs can copy and paste.
  void WriteClipboard(const std::string& text, ClipboardWritten done) override {
    clipboard_ = text;
    if (done) done(true);
  }
  void ReadClipboard(const std::string&, ClipboardRead received) override {
    if (received) received(clipboard_);
  }
  int Run(App& app) override;
  bool ReadPixels(std::string&, int&, int&) override { return false; }

 private:
  int width_;
  int height_;
  std::array<int, 8> haptics_{};
  std::optional<std::string> clipboard_;
};

}  // namespace platform
