#pragma once
// Facts about the running application and its device, filled by the app at
// start from the platform layer.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/math.hpp"

namespace engine {

struct SafeArea {
  // The rectangle of the screen safe from notches and rounded corners, in
  // pixels from the bottom-left corner.
  float x = 0, y = 0, width = 0, height = 0;
};

// The pulses of a phone's haptics, in the order and with the values games
// pass them by.
enum class HapticType : int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

struct ApplicationInfo {
  std::string version = "0.1.0";
  std::string productName = "Lanecode";
  std::string identifier = "app.lanecode.game";
  std::string platform = "Desktop";  // "Desktop", "Web" or "Headless"
  std::string deviceLanguage = "English";
  int screenWidth = 1080;
  int screenHeight = 1920;
  float pixelRatio = 1;
  SafeArea safeArea{0, 0, 1080, 1920};
  int targetFrameRate = 60;
  bool isEditor = false;
  // The device or browser asks for less motion (prefers-reduced-motion).
  bool prefersReducedMotion = false;
};

class Application {
 public:
  static ApplicationInfo& Info() {
    static ApplicationInfo info;
    return info;
  }

  // Opens an address in the system through the opener the app installs
  // (the platform's, which passes the address as one argument and never
  // through a shell). False when none is installed or nothing opened it.
  using UrlOpener = std::function<bool(const std::string& url)>;
  static void SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }
  static bool OpenUrl(const std::string& url) { return Opener() ? Opener()(url) : false; }

  // Plays a haptic pulse through the player the app installs (the
  // platform's); without one, or on a device without haptics, nothing.
  using HapticPlayer = std::function<void(HapticType type)>;
  static void SetHapticPlayer(HapticPlayer player) { Haptics() = std::move(player); }
  static void PlayHaptic(HapticType type) {
    if (type != HapticType::None && Haptics()) Haptics()(type);
  }

  // The system clipboard through the functions the app installs (the
  // platform's). Answers come through the callbacks, at once or in a later
  // frame; a caller that may be gone by then checks a handle. Without an
  // installed clipboard, copying fails and reading gives nothing.
  using ClipboardWritten = std::function<void(bool copied)>;
  using ClipboardRead = std::function<void(std::optional<std::string> text)>;
  struct Clipboard {
    std::function<void(const std::string& text, ClipboardWritten done)> write;
    // prompt: what to ask the player where the clipboard cannot be read.
    std::function<void(const std::string& prompt, ClipboardRead received)> read;
  };
  static void SetClipboard(Clipboard clipboard) { InstalledClipboard() = std::move(clipboard); }
  static void CopyText(const std::string& text, ClipboardWritten done) {
    if (InstalledClipboard().write) InstalledClipboard().write(text, std::move(done));
    else if (done) done(false);
  }
  static void PasteText(const std::string& prompt, ClipboardRead received) {
    if (InstalledClipboard().read) InstalledClipboard().read(prompt, std::move(received));
    else if (received) received(std::nullopt);
  }

  // Asks the app to rebuild its scene from the start. The request is only
  // recorded: the app takes it between two frames, so the frame that asked
  // finishes on the old scene. Several requests before that are one reload.
  static void RequestSceneReload() { ReloadRequested() = true; }
  static bool IsSceneReloadRequested() { return ReloadRequested(); }
  // True once per recorded request; clears it.
  static bool TakeSceneReloadRequest() {
    const bool requested = ReloadRequested();
    ReloadRequested() = false;
    return requested;
  }

 private:
  static bool& ReloadRequested() {
    static bool requested = false;
    return requested;
  }
  static HapticPlayer& Haptics() {
    static HapticPlayer player;
    return player;
  }
  static UrlOpener& Opener() {
    static UrlOpener opener;
    return opener;
  }
  static Clipboard& InstalledClipboard() {
    static Clipboard clipboard;
    return clipboard;
  }
};

}  // namespace engine
