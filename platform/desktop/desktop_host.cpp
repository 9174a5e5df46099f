#include "platform/desktop/desktop_host.hpp"

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "platform/language.hpp"
#include "platform/pixels.hpp"

namespace platform {
namespace {

std::string& LastGlfwError() {
  static std::string error;
  return error;
}

void RecordGlfwError(int, const char* description) { LastGlfwError() = description ? description : "unknown"; }

// Opening the first context loads the graphics driver: on Mesa one large
// library serves every driver (each name in its folder is the same file) and
// brings its shader compiler with it, and binding their symbols takes about a
// third of the window's opening. A thread loads it while glfwInit talks to the
// display server; the GL stack's own load then finds it in memory. Best
// effort: where no such file is found nothing is loaded and nothing changes.
class DriverPreload {
 public:
  DriverPreload() {
#if defined(__linux__)
    // The environment is read here, before the display's set-up changes it.
    thread_ = std::thread([this, folders = Folders()] { handle_ = Load(folders); });
#endif
  }
  // Once the window is open the GL stack holds its own reference.
  ~DriverPreload() {
    if (thread_.joinable()) thread_.join();
#if defined(__linux__)
    if (handle_) dlclose(handle_);
#endif
  }
  DriverPreload(const DriverPreload&) = delete;
  DriverPreload& operator=(const DriverPreload&) = delete;

 private:
#if defined(__linux__)
  static std::vector<std::string> Folders() {
    std::vector<std::string> folders;
    if (const char* path = std::getenv("LIBGL_DRIVERS_PATH")) {
      const std::string list = path;
      for (size_t begin = 0; begin <= list.size();) {
        size_t end = list.find(':', begin);
        if (end == std::string::npos) end = list.size();
        if (end > begin) folders.push_back(list.substr(begin, end - begin));
        begin = end + 1;
      }
      return folders;
    }
#if defined(__x86_64__)
    folders.emplace_back("/usr/lib/x86_64-linux-gnu/dri");
#elif defined(__aarch64__)
    folders.emplace_back("/usr/lib/aarch64-linux-gnu/dri");
#endif
    folders.emplace_back("/usr/lib64/dri");
    folders.emplace_back("/usr/lib/dri");
    return folders;
  }
  // The flags the GL stack loads it with, so that no binding is left for it.
  static void* Load(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders)
      if (void* handle = dlopen((folder + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_GLOBAL)) return handle;
    return nullptr;
  }
  void* handle_ = nullptr;
#endif
  std::thread thread_;
};

void SetContextHints(int creationApi) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, creationApi);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  // No samples: a multisampled window is slow to open on some drivers (a
  // tenth of a second and more on software ones); the renderer draws into
  // multisampled buffers of its own instead.
  glfwWindowHint(GLFW_SAMPLES, 0);
}

// The native context API first (GLX on X11), then EGL.
GLFWwindow* OpenWindow(const HostOptions& options) {
  for (int api : {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API}) {
    SetContextHints(api);
    if (GLFWwindow* w = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr))
      return w;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<DesktopHost> DesktopHost::Create(const HostOptions& options, std::string& error) {
  glfwSetErrorCallback(RecordGlfwError);
  DriverPreload driver;
  if (glfwInit() != GLFW_TRUE) {
    error = "GLFW: " + LastGlfwError();
    return nullptr;
  }
  GLFWwindow* window = OpenWindow(options);
  if (!window) {
    error = "no OpenGL ES 3.0 window: " + LastGlfwError();
    glfwTerminate();
    return nullptr;
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  return std::unique_ptr<DesktopHost>(new DesktopHost(window));
}

DesktopHost::DesktopHost(GLFWwindow* window) : window_(window) {
  glfwSetWindowUserPointer(window_, this);
  UpdateSizes();
  InstallCallbacks();
}

DesktopHost::~DesktopHost() {
  glfwDestroyWindow(window_);
  glfwTerminate();
}

DesktopHost& DesktopHost::From(GLFWwindow* window) {
  return *static_cast<DesktopHost*>(glfwGetWindowUserPointer(window));
}

void DesktopHost::InstallCallbacks() {
  glfwSetFramebufferSizeCallback(window_, OnFramebufferSize);
  glfwSetWindowSizeCallback(window_, OnWindowSize);
  glfwSetCursorPosCallback(window_, OnCursorPos);
  glfwSetMouseButtonCallback(window_, OnMouseButton);
  glfwSetKeyCallback(window_, OnKey);
  glfwSetWindowIconifyCallback(window_, OnIconify);
  glfwSetWindowFocusCallback(window_, OnFocus);
}

void DesktopHost::UpdateSizes() {
  glfwGetFramebufferSize(window_, &framebufferWidth_, &framebufferHeight_);
  glfwGetWindowSize(window_, &windowWidth_, &windowHeight_);
  pixelRatio_ = PixelRatioOf(framebufferWidth_, windowWidth_);
}

std::string DesktopHost::DeviceLanguage() const { return LanguageFromEnvironment(); }

int DesktopHost::Run(App& app) {
  app_ = &app;
  glfwMakeContextCurrent(window_);
  app.Init();
  double last = glfwGetTime();
  while (!glfwWindowShouldClose(window_)) {
    glfwPollEvents();
    PollGamepads();
    urls_.Reap();
    double now = glfwGetTime();
    bool more = app.Frame(now - last);
    last = now;
    if (!more) break;
    glfwSwapBuffers(window_);
    app.OnFramePresented();
    // A minimised window may not throttle its swaps; do not spin a core.
    if (iconified_) glfwWaitEventsTimeout(0.05);
  }
  app.Shutdown();
  app_ = nullptr;
  return 0;
}

bool DesktopHost::ReadPixels(std::string& rgba, int& width, int& height) {
  if (framebufferWidth_ <= 0 || framebufferHeight_ <= 0) return false;
  width = framebufferWidth_;
  height = framebufferHeight_;
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return glGetError() == GL_NO_ERROR;
}

void DesktopHost::SendPointer(PointerEvent::Phase phase) {
  if (!app_) return;
  PointerEvent event;
  event.phase = phase;
  event.pointerId = 0;
  event.position = ToFramebufferPixels(cursorX_, cursorY_, pixelRatio_, framebufferHeight_);
  app_->OnPointer(event);
}

void DesktopHost::SetHidden(bool iconified, bool focused) {
  iconified_ = iconified;
  focused_ = focused;
  bool hidden = iconified_ || !focused_;
  if (hidden == hidden_) return;
  hidden_ = hidden;
  // A press that the window will not see end is cancelled, not left hanging.
  if (hidden_ && leftDown_) {
    leftDown_ = false;
    SendPointer(PointerEvent::Phase::Cancel);
  }
  if (app_) app_->OnVisibilityChanged(hidden_);
}

void DesktopHost::PollGamepads() {
  std::vector<KeyEvent> events;
  for (int jid = 0; jid < kMaxGamepads && jid <= GLFW_JOYSTICK_LAST; ++jid) {
    std::array<bool, DpadKeys::kCount> pressed{};
    GLFWgamepadstate state;
    if (glfwJoystickIsGamepad(jid) && glfwGetGamepadState(jid, &state)) {
      pressed[DpadKeys::kUp] = state.buttons[GLFW_GAMEPAD_BUTTON_DPAD_UP] == GLFW_PRESS;
      pressed[DpadKeys::kRight] = state.buttons[GLFW_GAMEPAD_BUTTON_DPAD_RIGHT] == GLFW_PRESS;
      pressed[DpadKeys::kDown] = state.buttons[GLFW_GAMEPAD_BUTTON_DPAD_DOWN] == GLFW_PRESS;
      pressed[DpadKeys::kLeft] = state.buttons[GLFW_GAMEPAD_BUTTON_DPAD_LEFT] == GLFW_PRESS;
    }
    dpads_[jid].Poll(pressed, events);
  }
  if (app_)
    for (const KeyEvent& e : events) app_->OnKey(e);
}

void DesktopHost::OnFramebufferSize(GLFWwindow* window, int, int) {
  DesktopHost& host = From(window);
  host.UpdateSizes();
  if (host.app_) host.app_->OnResize(host.framebufferWidth_, host.framebufferHeight_);
}

void DesktopHost::OnWindowSize(GLFWwindow* window, int, int) { From(window).UpdateSizes(); }

void DesktopHost::OnCursorPos(GLFWwindow* window, double x, double y) {
  DesktopHost& host = From(window);
  host.cursorX_ = x;
  host.cursorY_ = y;
  if (host.leftDown_) host.SendPointer(PointerEvent::Phase::Move);
}

void DesktopHost::OnMouseButton(GLFWwindow* window, int button, int action, int) {
  DesktopHost& host = From(window);
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  glfwGetCursorPos(window, &host.cursorX_, &host.cursorY_);
  bool down = action == GLFW_PRESS;
  if (down == host.leftDown_) return;
  host.leftDown_ = down;
  host.SendPointer(down ? PointerEvent::Phase::Down : PointerEvent::Phase::Up);
}

void DesktopHost::OnKey(GLFWwindow* window, int key, int, int action, int mods) {
  DesktopHost& host = From(window);
  Key mapped = KeyFromGlfw(key);
  if (mapped == Key::Unknown || !host.app_) return;
  host.app_->OnKey({mapped, action != GLFW_RELEASE, action == GLFW_REPEAT, (mods & GLFW_MOD_SHIFT) != 0});
}

void DesktopHost::OnIconify(GLFWwindow* window, int iconified) {
  DesktopHost& host = From(window);
  host.SetHidden(iconified == GLFW_TRUE, host.focused_);
}

void DesktopHost::OnFocus(GLFWwindow* window, int focused) {
  DesktopHost& host = From(window);
  host.SetHidden(host.iconified_, focused == GLFW_TRUE);
}

void DesktopHost::WriteClipboard(const std::string& text, ClipboardWritten done) {
  glfwSetClipboardString(window_, text.c_str());
  if (done) done(true);
}

void DesktopHost::ReadClipboard(const std::string&, ClipboardRead received) {
  const char* text = glfwGetClipboardString(window_);
  if (received) received(text ? std::optional<std::string>(text) : std::nullopt);
}

}  // namespace platform
