#pragma once
// What the page offers beyond html5.h, reached through small JavaScript
// bridges (the only JavaScript in the program, see page.cpp).
#include <span>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.hpp"

namespace platform::web {

// navigator.languages, most preferred first.
std::vector<std::string> PreferredLanguages();
// env(safe-area-inset-*) of the page in CSS pixels.
SafeAreaInsets SafeAreaCss();
// The page's prefers-reduced-motion media query, followed as it changes.
bool PrefersReducedMotion();
// Opens a new browsing context without access back to the game's page.
void OpenWindow(const std::string& url);
// navigator.vibrate with a pattern of milliseconds (on, off, on, ...);
// nothing where the browser has no vibration.
void Vibrate(std::span<const int> pattern);
// The clipboard through navigator.clipboard (asynchronous; a browser may ask
// the player first), copying through a selected text box where that is
// refused, and reading through the page's own text prompt (window.prompt),
// where a phone's paste works, when the clipboard cannot be read.
void CopyText(const std::string& text, std::function<void(bool)> done);
void PasteText(const std::string& prompt, std::function<void(std::optional<std::string>)> received);
// Calls the callback with its argument once the page is being hidden for
// good or for the back-forward cache (pagehide), which visibilitychange
// does not always announce.
void OnPageHide(void (*callback)(void*), void* argument);
// Tells the page that the first frame is drawn (hides the loading
// indicator, records the time for tests and measurements).
void FirstFrameDrawn();
// Hands the player a file to keep, as the browser's download of it.
void Download(const std::string& fileName, const std::string& contents);
// Shows a message to the player where the game would be.
void ShowError(const std::string& message);

}  // namespace platform::web
