#pragma once
// A GLFW window with an OpenGL ES 3.0 context: portrait by default,
// resizable, HiDPI-aware, vsynced. Mouse, keys and gamepad d-pads become the
// game's pointer and key events.
#include <array>
#include <memory>
#include <string>

#include "platform/desktop/glfw_keys.hpp"
#include "platform/desktop/spawn_url.hpp"
#include "platform/host.hpp"

struct GLFWwindow;

namespace platform {

class DesktopHost final : public Host {
 public:
  // The host with its window open and its context current; null, with the
  // reason in error, when no window can be opened here.
  static std::unique_ptr<DesktopHost> Create(const HostOptions& options, std::string& error);
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  Kind GetKind() const override { return Kind::Desktop; }
  bool HasGraphics() const override { return true; }
  int FramebufferWidth() const override { return framebufferWidth_; }
  int FramebufferHeight() const override { return framebufferHeight_; }
  float PixelRatio() const override { return pixelRatio_; }
  SafeAreaInsets SafeArea() const override { return {}; }
  std::string DeviceLanguage() const override;
  bool OpenUrl(const std::string& url) override { return urls_.Open(url); }
  // GLFW 3.3 reaches no rumble motor: the desktop plays no haptics.
  void PlayHaptic(engine::HapticType) override {}
  void WriteClipboard(const std::string& text, ClipboardWritten done) override;
  void ReadClipboard(const std::string& prompt, ClipboardRead received) override;
  int Run(App& app) override;
  bool ReadPixels(std::string& rgba, int& width, int& height) override;

 private:
  static constexpr int kMaxGamepads = 16;

  explicit DesktopHost(GLFWwindow* window);
  static DesktopHost& From(GLFWwindow* window);
  void InstallCallbacks();
  void UpdateSizes();
  void SendPointer(PointerEvent::Phase phase);
  void SetHidden(bool iconified, bool focused);
  void PollGamepads();

  static void OnFramebufferSize(GLFWwindow* window, int width, int height);
  static void OnWindowSize(GLFWwindow* window, int width, int height);
  static void OnCursorPos(GLFWwindow* window, double x, double y);
  static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
  static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
  static void OnIconify(GLFWwindow* window, int iconified);
  static void OnFocus(GLFWwindow* window, int focused);

  GLFWwindow* window_;
  App* app_ = nullptr;
  int framebufferWidth_ = 0;
  int framebufferHeight_ = 0;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  float pixelRatio_ = 1;
  double cursorX_ = 0;
  double cursorY_ = 0;
  bool leftDown_ = false;
  bool iconified_ = false;
  bool focused_ = true;
  bool hidden_ = false;
  std::array<DpadKeys, kMaxGamepads> dpads_;
  UrlOpener urls_;
};

}  // namespace platform
