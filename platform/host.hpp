#pragma once
// What the game needs from the machine it runs on. One Host per process,
// made by the backend (desktop/, web/, headless/); the app implements App and
// the host drives it. Everything browser-specific stays behind this layer.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app_info.hpp"
#include "engine/math.hpp"

namespace platform {

enum class Kind : uint8_t { Desktop, Web, Headless };

// The primary pointer and every other finger or button, in framebuffer
// pixels with the origin at the bottom-left corner (y grows upwards).
struct PointerEvent {
  enum class Phase : uint8_t { Down, Move, Up, Cancel };
  Phase phase = Phase::Down;
  int pointerId = 0;       // 0 = first finger / left mouse button
  engine::Vec2 position;   // pixels, bottom-left origin
  bool isTouch = false;
};

enum class Key : uint8_t { Unknown, Left, Right, Up, Down, A, D, W, S, Escape, Back, Enter, Space, Tab, F12 };

struct KeyEvent {
  Key key = Key::Unknown;
  bool down = true;
  bool repeat = false;
  bool shift = false;  // held with the key (Shift-Tab)
};

// Insets of the area that is safe from notches and rounded corners, in pixels.
struct SafeAreaInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class App {
 public:
  virtual ~App() = default;
  // Called once with the GL context current (when the host has one).
  virtual void Init() = 0;
  // One frame of dt seconds of real time. Returns false to stop the host.
  virtual bool Frame(double dt) = 0;
  virtual void OnPointer(const PointerEvent& event) = 0;
  virtual void OnKey(const KeyEvent& event) = 0;
  // The page or window was hidden (true) or shown again; hidden is the
  // moment to write state through, the process may not get another one.
  virtual void OnVisibilityChanged(bool hidden) = 0;
  virtual void OnResize(int width, int height) = 0;
  // The host is about to end (window closed, run finished).
  virtual void Shutdown() = 0;
  // The frame just drawn is on the screen (after the buffer swap).
  virtual void OnFramePresented() {}
};

class Host {
 public:
  virtual ~Host() = default;
  virtual Kind GetKind() const = 0;
  virtual bool HasGraphics() const = 0;
  virtual int FramebufferWidth() const = 0;
  virtual int FramebufferHeight() const = 0;
  virtual float PixelRatio() const = 0;
  virtual SafeAreaInsets SafeArea() const = 0;
  // Platform language name, such as "English" or "German" (see localization).
  virtual std::string DeviceLanguage() const = 0;
  // Opens an address in the system; the address is passed as one argument,
  // never through a shell. False when nothing could open it.
  virtual bool OpenUrl(const std::string& url) = 0;
  // A haptic pulse of the phone's kind; a host without haptics plays nothing
  // rather than a plain vibration in its place.
  virtual void PlayHaptic(engine::HapticType type) = 0;
  // The system clipboard. Both answer through their callback, on the main
  // thread, at once or later (a browser asks the player first): `done`
  // with whether the text was copied, `received` with the text, or nothing
  // when there is none or it may not be read. `prompt` asks the player for
  // the text where the clipboard cannot be read (a browser's text box).
  // A host without one copies nothing and reads nothing.
  using ClipboardWritten = std::function<void(bool copied)>;
  using ClipboardRead = std::function<void(std::optional<std::string> text)>;
  virtual void WriteClipboard(const std::string& text, ClipboardWritten done) {
    (void)text;
    if (done) done(false);
  }
  virtual void ReadClipboard(const std::string& prompt, ClipboardRead received) {
    (void)prompt;
    if (received) received(std::nullopt);
  }
  // The system asks apps for less motion (a browser's prefers-reduced-motion).
  // Read every frame, so it should be cheap; a host that cannot tell says no.
  virtual bool PrefersReducedMotion() const { return false; }
  // Hands the player a file to keep where the game has no folder of its
  // own the player can reach (a browser's download); false where the host
  // offers none, and the app writes the file into its data folder instead.
  virtual bool OfferDownload(const std::string& fileName, const std::string& contents) {
    (void)fileName;
    (void)contents;
    return false;
  }
  // Runs the app until App::Frame returns false or the user quits.
  virtual int Run(App& app) = 0;
  // Reads the pixels of the last frame drawn (RGBA, bottom row first).
  virtual bool ReadPixels(std::string& rgba, int& width, int& height) = 0;
};

struct HostOptions {
  bool headless = false;
  int width = 540;   // window size in screen points (portrait, phone-like)
  int height = 960;
  std::string title = "Lanecode";
};

// Makes the host for this build: the web host in the browser build, the
// desktop host when a display is present, else the headless host.
std::unique_ptr<Host> CreateHost(const HostOptions& options);

// True where Run() leaves main for the page's frames by an unwind that runs
// the destructors of main's locals (the browser, with WebAssembly's own
// exceptions): a program's host and app must then outlive main, for as long
// as the page.
inline bool FramesOutliveMain(const Host& host) { return host.GetKind() == Kind::Web; }

}  // namespace platform
