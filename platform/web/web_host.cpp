/*
 * Runs the game inside a browser page. The constructor makes the WebGL context, sizes the canvas
 * and registers static handlers with the host's own address as their argument, so the host must
 * stay in place while they are registered. Events may arrive before Run has set the app or after
 * the app has ended, so the handlers check for it before passing anything on. Each animation frame
 * then drives the app until it asks to stop. Pointer positions and insets are converted with the
 * pixel ratio that ResizeCanvas keeps.
 */
#include "platform/web/web_host.hpp"

#include <GLES3/gl3.h>
#include <emscripten.h>

#include "platform/dom_keys.hpp"
#include "platform/language.hpp"
#include "platform/pixels.hpp"
#include "platform/url_policy.hpp"
#include "platform/web/page.hpp"
#include "platform/web_audio/web_audio.hpp"

namespace platform {
namespace {

constexpr const char* kCanvas = "#canvas";
// Browsers follow a touch with emulated mouse events unless the touch was
// cancelled; this long after the last touch the mouse is trusted again.
constexpr double kMouseAfterTouchMs = 1000;

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE CreateContext() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_TRUE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context > 0) emscripten_webgl_make_context_current(context);
  return context;
}

}  // namespace

WebHost::WebHost(const HostOptions&) {
  context_ = CreateContext();
  // Without a context the host still sets itself up and can run the app; HasGraphics then reports
  // false and Frame skips its steps for a shown picture.
  if (context_ <= 0) web::ShowError("This browser cannot show the game: WebGL 2 is not available.");
  ResizeCanvas();
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnResize);
  web::OnPageHide(OnPageHide, this);
  // The browser starts the audio context suspended and lets it run only
  // from inside a gesture's handler; the page's own listeners resume it on
  // every gesture, whenever the audio device was opened.
  web_audio::ResumeOnUserGestures();
}

// CSS pixels become canvas pixels: an inset of 47 at a ratio of 3 is 141.
SafeAreaInsets WebHost::SafeArea() const {
  SafeAreaInsets css = web::SafeAreaCss();
  return {css.left * pixelRatio_, css.right * pixelRatio_, css.top * pixelRatio_, css.bottom * pixelRatio_};
}

std::string WebHost::DeviceLanguage() const { return LanguageFromLocales(web::PreferredLanguages()); }

bool WebHost::PrefersReducedMotion() const { return web::PrefersReducedMotion(); }

// True means the address passed the check and went to the browser. Whether a window opened is not
// known, since window.open with noopener returns null either way.
bool WebHost::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) return false;
  web::OpenWindow(url);
  return true;
}

// The browser has one device call, navigator.vibrate; each pulse becomes a
// short pattern of it (milliseconds on, off, on): taps for the impacts, a
// double tap for success, a stutter for failure.
void WebHost::PlayHaptic(engine::HapticType type) {
  // Every second number is a pause. Failure, for example, runs 40 on, 60 off, 40 on, 60 off, 60
  // on, 260 ms in all.
  static constexpr int kSelection[] = {8}, kSuccess[] = {14, 70, 24}, kWarning[] = {26, 80, 26},
                       kFailure[] = {40, 60, 40, 60, 60}, kLight[] = {10}, kMedium[] = {18}, kHeavy[] = {32};
  switch (type) {
    case engine::HapticType::Selection: web::Vibrate(kSelection); break;
    case engine::HapticType::Success: web::Vibrate(kSuccess); break;
    case engine::HapticType::Warning: web::Vibrate(kWarning); break;
    case engine::HapticType::Failure: web::Vibrate(kFailure); break;
    case engine::HapticType::LightImpact: web::Vibrate(kLight); break;
    case engine::HapticType::MediumImpact: web::Vibrate(kMedium); break;
    case engine::HapticType::HeavyImpact: web::Vibrate(kHeavy); break;
    case engine::HapticType::None: break;
  }
}

void WebHost::WriteClipboard(const std::string& text, ClipboardWritten done) {
  web::CopyText(text, std::move(done));
}

void WebHost::ReadClipboard(const std::string& prompt, ClipboardRead received) {
  web::PasteText(prompt, std::move(received));
}

bool WebHost::OfferDownload(const std::string& fileName, const std::string& contents) {
  web::Download(fileName, contents);
  return true;
}

int WebHost::Run(App& app) {
  app_ = &app;
  app.Init();
  // Taken after Init, so the time spent there does not count towards the first frame.
  lastFrameMs_ = emscripten_get_now();
  // 0 frames per second: one frame per animation frame of the browser.
  emscripten_set_main_loop_arg(FrameThunk, this, 0, EM_TRUE);
  // Not reached: with EM_TRUE as its last argument, the call above leaves by throwing a JavaScript
  // exception instead of returning.
  return 0;
}

void WebHost::FrameThunk(void* self) { static_cast<WebHost*>(self)->Frame(); }

// Gives the app the time since the previous frame in seconds, so 16 ms arrive as 0.016. When the
// app returns false, the loop is cancelled before Shutdown, and app_ is cleared so that later
// events find no app to call.
void WebHost::Frame() {
  double now = emscripten_get_now();
  double dt = (now - lastFrameMs_) / 1000.0;
  lastFrameMs_ = now;
  if (!app_->Frame(dt)) {
    emscripten_cancel_main_loop();
    app_->Shutdown();
    app_ = nullptr;
    return;
  }
  // The browser shows what the frame drew once this callback returns.
  if (HasGraphics()) app_->OnFramePresented();
  if (!firstFrameDrawn_ && HasGraphics()) {
    firstFrameDrawn_ = true;
    web::FirstFrameDrawn();
  }
}

bool WebHost::ReadPixels(std::string& rgba, int& width, int& height) {
  if (!HasGraphics()) return false;
  width = width_;
  height = height_;
  // Four bytes a pixel, with the bottom row first as OpenGL reads them; 800 by 600 pixels take
  // 1,920,000 bytes.
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return glGetError() == GL_NO_ERROR;
}

// The canvas's backing store follows its CSS box at the device's pixel
// density; true when the size in pixels changed.
bool WebHost::ResizeCanvas() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  double ratio = emscripten_get_device_pixel_ratio();
  int width = CanvasPixels(cssWidth, ratio);
  int height = CanvasPixels(cssHeight, ratio);
  // The ratio is worked back from the whole-number width so that it matches the real canvas: if
  // 333 CSS pixels at 1.5 become 500, it is 500 / 333, about 1.5015. A canvas without width takes
  // the device's ratio, which avoids dividing by zero.
  pixelRatio_ = cssWidth > 0 ? static_cast<float>(width / cssWidth) : static_cast<float>(ratio);
  // Setting a canvas's size clears it, even when the values are the same, so an unchanged size
  // stops here.
  if (width == width_ && height == height_) return false;
  width_ = width;
  height_ = height;
  emscripten_set_canvas_element_size(kCanvas, width_, height_);
  return true;
}

// Both visibilitychange and pagehide end up here; the comparison keeps the app from hearing the
// same state twice in a row.
void WebHost::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (app_) app_->OnVisibilityChanged(hidden_);
}

engine::Vec2 WebHost::ToPixels(long targetX, long targetY) const {
  return ToFramebufferPixels(static_cast<double>(targetX), static_cast<double>(targetY), pixelRatio_, height_);
}

void WebHost::SendTouches(PointerEvent::Phase phase, const EmscriptenTouchEvent& event) {
  for (int i = 0; i < event.numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event.touches[i];
    // The event also carries fingers that did not change; passing those on would repeat their
    // presses or moves.
    if (!touch.isChanged) continue;
    bool ending = phase == PointerEvent::Phase::Up || phase == PointerEvent::Phase::Cancel;
    // A press takes an id for the browser's touch identifier, a move looks it up, and an end gives
    // it back. This comes before the check for an app, so ids are given back even when no app is
    // there to be told.
    int id = phase == PointerEvent::Phase::Down ? touches_.Acquire(touch.identifier)
             : ending                           ? touches_.Release(touch.identifier)
                                                : touches_.Find(touch.identifier);
    if (id < 0 || !app_) continue;
    PointerEvent out;
    out.phase = phase;
    out.pointerId = id;
    out.position = ToPixels(touch.targetX, touch.targetY);
    out.isTouch = true;
    app_->OnPointer(out);
  }
}

// A finger held still sends no events, so the count of active touches covers it, and the time
// covers the moments after release: a touch that ends at 5000 ms blocks the mouse until 6000.
bool WebHost::MouseBlockedByTouch() const {
  return touches_.ActiveCount() > 0 || emscripten_get_now() - lastTouchMs_ < kMouseAfterTouchMs;
}

EM_BOOL WebHost::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  WebHost& host = *static_cast<WebHost*>(self);
  host.lastTouchMs_ = emscripten_get_now();
  switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART: host.SendTouches(PointerEvent::Phase::Down, *event); break;
    case EMSCRIPTEN_EVENT_TOUCHMOVE: host.SendTouches(PointerEvent::Phase::Move, *event); break;
    case EMSCRIPTEN_EVENT_TOUCHEND: host.SendTouches(PointerEvent::Phase::Up, *event); break;
    default: host.SendTouches(PointerEvent::Phase::Cancel, *event); break;
  }
  // Handled: no scrolling, no zoom, no emulated mouse events.
  return EM_TRUE;
}

EM_BOOL WebHost::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  WebHost& host = *static_cast<WebHost*>(self);
  // Left button only; browsers report button 0 for plain moves too, so those pass this test.
  if (event->button != 0 || host.MouseBlockedByTouch() || !host.app_) return EM_FALSE;
  PointerEvent out;
  out.pointerId = 0;
  out.position = host.ToPixels(event->targetX, event->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    host.mouseDown_ = true;
    out.phase = PointerEvent::Phase::Down;
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
    // A release counts only after a press that was let through, so a press blocked by touch leaves
    // no stray release for the app.
    if (!host.mouseDown_) return EM_FALSE;
    host.mouseDown_ = false;
    out.phase = PointerEvent::Phase::Up;
  } else {
    // Hovering is not sent: the app gets moves only after a press.
    if (!host.mouseDown_) return EM_FALSE;
    out.phase = PointerEvent::Phase::Move;
  }
  host.app_->OnPointer(out);
  return EM_TRUE;
}

EM_BOOL WebHost::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  WebHost& host = *static_cast<WebHost*>(self);
  // The code names the key's place on the keyboard, not the letter it types, so the player's
  // layout does not matter.
  Key key = KeyFromDomCode(event->code);
  if (key == Key::Unknown || !host.app_) return EM_FALSE;
  host.app_->OnKey({key, type == EMSCRIPTEN_EVENT_KEYDOWN, event->repeat != 0, event->shiftKey != 0});
  // F12 still opens the browser's tools; the other keys would scroll (and
  // Tab would take the keyboard out of the game's canvas, the page's only
  // control).
  return key == Key::F12 ? EM_FALSE : EM_TRUE;
}

EM_BOOL WebHost::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  static_cast<WebHost*>(self)->SetHidden(event->hidden != 0);
  return EM_FALSE;
}

EM_BOOL WebHost::OnResize(int, const EmscriptenUiEvent*, void* self) {
  WebHost& host = *static_cast<WebHost*>(self);
  // ResizeCanvas stands first in the test so that the size stays current even while there is no
  // app; the app is told only when the size in pixels changed.
  if (host.ResizeCanvas() && host.app_) host.app_->OnResize(host.width_, host.height_);
  return EM_FALSE;
}

void WebHost::OnPageHide(void* self) { static_cast<WebHost*>(self)->SetHidden(true); }

}  // namespace platform
