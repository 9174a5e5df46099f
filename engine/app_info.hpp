#pragma once
// Facts about the running application and its device, filled by the app at
// start from the platform layer.
#include <functional>
#include <string>

#include "engine/math.hpp"

namespace engine {

struct SafeArea {
  // The rectangle of the screen safe from notches and rounded corners, in
  // pixels from the bottom-left corner.
  float x = 0, y = 0, width = 0, height = 0;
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

 private:
  static UrlOpener& Opener() {
    static UrlOpener opener;
    return opener;
  }
};

}  // namespace engine
