#include "platform/web/page.hpp"

#include <emscripten.h>

#include <sstream>

// JavaScript inside EM_JS passes through the C preprocessor: strings use
// double quotes only.
// clang-format off
EM_JS(void, lanecode_page_languages, (char* out, int size), {
  var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
  stringToUTF8(Array.prototype.join.call(list, ","), out, size);
});

EM_JS(void, lanecode_page_safe_area, (float* out), {
  var probe = document.getElementById("lanecode-safe-area");
  if (!probe) {
    probe = document.createElement("div");
    probe.id = "lanecode-safe-area";
    probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
        "padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)";
    document.body.appendChild(probe);
  }
  var style = getComputedStyle(probe);
  var sides = [style.paddingLeft, style.paddingRight, style.paddingTop, style.paddingBottom];
  for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = parseFloat(sides[i]) || 0;
});

EM_JS(void, lanecode_page_open, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener");
});

EM_JS(void, lanecode_page_vibrate, (const int* pattern, int count), {
  if (!navigator.vibrate) return;
  var list = [];
  for (var i = 0; i < count; ++i) list.push(HEAP32[(pattern >> 2) + i]);
  navigator.vibrate(list);
});

EM_JS(void, lanecode_page_watch_hide, (), {
  window.addEventListener("pagehide", function() { _lanecode_page_hidden(); });
});

EM_JS(void, lanecode_page_first_frame, (), {
  if (window.lanecodeFirstFrameMs !== undefined) return;
  window.lanecodeFirstFrameMs = performance.now();
  document.documentElement.classList.add("lanecode-running");
  window.dispatchEvent(new Event("lanecode-first-frame"));
});

EM_JS(void, lanecode_page_error, (const char* message), {
  var text = UTF8ToString(message);
  console.error("lanecode: " + text);
  var box = document.getElementById("status");
  if (box) { box.textContent = text; box.classList.add("error"); }
});
// clang-format on

namespace {
void (*g_hideCallback)(void*) = nullptr;
void* g_hideArgument = nullptr;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lanecode_page_hidden() {
  if (g_hideCallback) g_hideCallback(g_hideArgument);
}

namespace platform::web {

std::vector<std::string> PreferredLanguages() {
  char buffer[512] = {};
  lanecode_page_languages(buffer, sizeof buffer);
  std::vector<std::string> tags;
  std::stringstream list(buffer);
  for (std::string tag; std::getline(list, tag, ',');)
    if (!tag.empty()) tags.push_back(tag);
  return tags;
}

SafeAreaInsets SafeAreaCss() {
  float sides[4] = {};
  lanecode_page_safe_area(sides);
  return {sides[0], sides[1], sides[2], sides[3]};
}

void OpenWindow(const std::string& url) { lanecode_page_open(url.c_str()); }
void Vibrate(std::span<const int> pattern) { lanecode_page_vibrate(pattern.data(), static_cast<int>(pattern.size())); }
void OnPageHide(void (*callback)(void*), void* argument) {
  bool first = g_hideCallback == nullptr;
  g_hideCallback = callback;
  g_hideArgument = argument;
  if (first) lanecode_page_watch_hide();
}
void FirstFrameDrawn() { lanecode_page_first_frame(); }
void ShowError(const std::string& message) { lanecode_page_error(message.c_str()); }

}  // namespace platform::web
