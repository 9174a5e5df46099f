/*
 * Connects the C++ program with the browser page. The wrappers pass raw pointers to JavaScript
 * functions, which read or fill the program's memory before they return. Clipboard answers may
 * come much later, so CopyText and PasteText file the caller's callback under a number from a
 * shared counter; the page hands that number back to an exported function, which takes the
 * callback out of its map and runs it. Pasted text makes one more trip: the page reports its
 * length, then the program fetches it into a buffer of that size.
 */
#include "platform/web/page.hpp"

#include <emscripten.h>

#include <map>
#include <sstream>
#include <utility>

// JavaScript inside EM_JS passes through the C preprocessor: strings use
// double quotes only.
// clang-format off
EM_JS(void, lanecode_page_languages, (char* out, int size), {
  var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
  stringToUTF8(Array.prototype.join.call(list, ","), out, size);
});

// Script cannot read env() directly, so a hidden element takes the insets as padding and its
// computed style is read back. The CSS shorthand runs top, right, bottom, left, while out gets
// left, right, top, bottom, the order SafeAreaCss returns them in.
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

// The media query is watched, so a change in the system's settings reaches
// the game while it runs; reading it is then a plain property.
EM_JS(int, lanecode_page_reduced_motion, (), {
  if (window.lanecodeReducedMotion === undefined) {
    window.lanecodeReducedMotion = false;
    if (window.matchMedia) {
      var query = window.matchMedia("(prefers-reduced-motion: reduce)");
      window.lanecodeReducedMotion = query.matches;
      var changed = function(e) { window.lanecodeReducedMotion = e.matches; };
      if (query.addEventListener) query.addEventListener("change", changed);
      else if (query.addListener) query.addListener(changed);
    }
  }
  return window.lanecodeReducedMotion ? 1 : 0;
});

// The stored time doubles as the mark that this has run, so a second call neither overwrites it
// nor sends the event again.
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
// slice copies the bytes out of the program's memory, so contents may be freed once the call
// returns. The object URL outlives the click by a minute, because the browser may still be reading
// from it.
EM_JS(void, lanecode_page_download, (const char* name, const char* data, int size), {
  var blob = new Blob([HEAPU8.slice(data, data + size)], { type: "application/octet-stream" });
  var link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = UTF8ToString(name);
  link.style.display = "none";
  document.body.appendChild(link);
  link.click();
  setTimeout(function() { URL.revokeObjectURL(link.href); link.remove(); }, 60000);
});

// The text becomes a JavaScript string first, because the clipboard call finishes after the C++
// string may be gone. If writeText is refused, the text box gets its turn and its result is the
// answer.
EM_JS(void, lanecode_page_copy, (const char* text, int request), {
  var value = UTF8ToString(text);
  function selectAndCopy() {
    var area = document.createElement("textarea");
    area.value = value;
    area.setAttribute("readonly", "");
    area.style.cssText = "position:fixed;left:-9999px;top:0;opacity:0";
    document.body.appendChild(area);
    area.select();
    var copied = false;
    try { copied = document.execCommand("copy"); } catch (error) {}
    area.remove();
    _lanecode_page_copied(request, copied ? 1 : 0);
  }
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(value).then(function() { _lanecode_page_copied(request, 1); }, selectAndCopy);
  } else {
    selectAndCopy();
  }
});

// The text waits in Module.lanecodePasted until the program takes it with
// lanecode_page_take_pasted: its size is known only once it is here.
EM_JS(void, lanecode_page_paste, (const char* prompt, int request), {
  var question = UTF8ToString(prompt);
  function deliver(text) {
    // window.prompt gives null when the player cancels; -1 tells that apart from an empty answer,
    // whose length is 0.
    if (typeof text !== "string") { _lanecode_page_pasted(request, -1); return; }
    Module.lanecodePasted = text;
    _lanecode_page_pasted(request, lengthBytesUTF8(text));
  }
  function ask() { deliver(window.prompt(question, "")); }
  if (navigator.clipboard && navigator.clipboard.readText) {
    // A clipboard with no text, or nothing but blanks, is treated like one that cannot be read:
    // the player is asked instead.
    navigator.clipboard.readText().then(function(text) { if (text && text.trim()) deliver(text); else ask(); }, ask);
  } else {
    ask();
  }
});

EM_JS(void, lanecode_page_take_pasted, (char* out, int size), {
  stringToUTF8(Module.lanecodePasted || "", out, size);
  Module.lanecodePasted = undefined;
});
// clang-format on

namespace {
void (*g_hideCallback)(void*) = nullptr;
void* g_hideArgument = nullptr;

// Clipboard requests waiting for the page's answer, by number.
int g_nextRequest = 1;
std::map<int, std::function<void(bool)>> g_copies;
std::map<int, std::function<void(std::optional<std::string>)>> g_pastes;

// Removes the callback before it runs, so an answer reaches it once at most and the callback may
// itself start a new clipboard request. An unknown number gives an empty function, which the
// callers test for.
template <class Callback>
Callback Take(std::map<int, Callback>& waiting, int request) {
  auto found = waiting.find(request);
  if (found == waiting.end()) return nullptr;
  Callback callback = std::move(found->second);
  waiting.erase(found);
  return callback;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lanecode_page_copied(int request, int copied) {
  if (auto done = Take(g_copies, request)) done(copied != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void lanecode_page_pasted(int request, int bytes) {
  auto received = Take(g_pastes, request);
  if (bytes < 0) {
    if (received) received(std::nullopt);
    return;
  }
  // One byte extra for the terminating zero that stringToUTF8 writes: 5 bytes of text need a
  // buffer of 6, cut back to 5 afterwards. The fetch happens even without a callback, since it
  // also clears the page's copy.
  std::string text(static_cast<size_t>(bytes) + 1, '\0');
  lanecode_page_take_pasted(text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(bytes));
  if (received) received(std::move(text));
}

extern "C" EMSCRIPTEN_KEEPALIVE void lanecode_page_hidden() {
  if (g_hideCallback) g_hideCallback(g_hideArgument);
}

namespace platform::web {

std::vector<std::string> PreferredLanguages() {
  char buffer[512] = {};
  lanecode_page_languages(buffer, sizeof buffer);
  std::vector<std::string> tags;
  std::stringstream list(buffer);
  // Empty pieces are dropped, so a browser that reports no language yields an empty list.
  for (std::string tag; std::getline(list, tag, ',');)
    if (!tag.empty()) tags.push_back(tag);
  return tags;
}

SafeAreaInsets SafeAreaCss() {
  float sides[4] = {};
  lanecode_page_safe_area(sides);
  return {sides[0], sides[1], sides[2], sides[3]};
}

bool PrefersReducedMotion() { return lanecode_page_reduced_motion() != 0; }
void OpenWindow(const std::string& url) { lanecode_page_open(url.c_str()); }
void Vibrate(std::span<const int> pattern) { lanecode_page_vibrate(pattern.data(), static_cast<int>(pattern.size())); }
void OnPageHide(void (*callback)(void*), void* argument) {
  // While a callback is set, a new one only replaces the stored pair; adding the listener again
  // would make one pagehide call it twice.
  bool first = g_hideCallback == nullptr;
  g_hideCallback = callback;
  g_hideArgument = argument;
  if (first) lanecode_page_watch_hide();
}
void FirstFrameDrawn() { lanecode_page_first_frame(); }

void CopyText(const std::string& text, std::function<void(bool)> done) {
  const int request = g_nextRequest++;
  // Stored before the page is called, because without a clipboard API the page answers inside that
  // call, and done runs before CopyText returns.
  g_copies.emplace(request, std::move(done));
  lanecode_page_copy(text.c_str(), request);
}

void PasteText(const std::string& prompt, std::function<void(std::optional<std::string>)> received) {
  const int request = g_nextRequest++;
  g_pastes.emplace(request, std::move(received));
  lanecode_page_paste(prompt.c_str(), request);
}
void Download(const std::string& fileName, const std::string& contents) {
  lanecode_page_download(fileName.c_str(), contents.data(), static_cast<int>(contents.size()));
}
void ShowError(const std::string& message) { lanecode_page_error(message.c_str()); }

}  // namespace platform::web
