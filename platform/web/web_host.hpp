#pragma once
// The browser: a WebGL2 context on #canvas, sized to its CSS box times the
// device pixel ratio; touch, mouse and keys through html5.h; the browser's
// animation frames drive the game.
#include <emscripten/html5.h>

#include "platform/host.hpp"
#include "platform/pointer_ids.hpp"

namespace platform {

class WebHost final : public Host {
 public:
  explicit WebHost(const HostOptions& options);
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  Kind GetKind() const override { return Kind::Web; }
  bool HasGraphics() const override { return context_ > 0; }
  int FramebufferWidth() const override { return width_; }
  int FramebufferHeight() const override { return height_; }
  float PixelRatio() const override { return pixelRatio_; }
  SafeAreaInsets SafeArea() const override;
  std::string DeviceLanguage() const override;
  bool PrefersReducedMotion() const override;
  bool OpenUrl(const std::string& url) override;
  void PlayHaptic(engine::HapticType type) override;
  void WriteClipboard(const std::string& text, ClipboardWritten done) override;
  void ReadClipboard(const std::string& prompt, ClipboardRead received) override;
  bool OfferDownload(const std::string& fileName, const std::string& contents) override;
  // Hands the app to the browser's frame loop and never returns: the
  // objects of the caller's frame stay alive for as long as the page.
  int Run(App& app) override;
  // Valid inside a frame only: the browser clears the drawing buffer once
  // the frame is shown.
  bool ReadPixels(std::string& rgba, int& width, int& height) override;

 private:
  static void FrameThunk(void* self);
  void Frame();
  bool ResizeCanvas();
  void SetHidden(bool hidden);
  void SendTouches(PointerEvent::Phase phase, const EmscriptenTouchEvent& event);
  bool MouseBlockedByTouch() const;
  engine::Vec2 ToPixels(long targetX, long targetY) const;

  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static EM_BOOL OnResize(int type, const EmscriptenUiEvent* event, void* self);
  static void OnPageHide(void* self);

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  App* app_ = nullptr;
  int width_ = 1;
  int height_ = 1;
  float pixelRatio_ = 1;
  double lastFrameMs_ = 0;
  double lastTouchMs_ = -1e9;
  bool mouseDown_ = false;
  bool hidden_ = false;
  bool firstFrameDrawn_ = false;
  PointerIds touches_;
};

}  // namespace platform
