// render_test_scene [--seconds S] [--screenshot FILE] [--effect crash|flash]
//                   [--preview FILE]
// Shows the renderer's test scene; a horizontal swipe (touch or mouse drag)
// shows its direction and count in the chip under the score. With --seconds
// it stops after S seconds and writes the last frame to FILE (desktop).
// --effect holds a post-processing volume at full weight; --preview renders
// a car through a second camera into a render target and writes that
// picture (the collection screen's way of making car pictures).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app_info.hpp"
#include "engine/camera/camera.hpp"
#include "engine/camera/post_process_volume.hpp"
#include "engine/graphics/render_target.hpp"
#include "engine/loop.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "platform/asset_root.hpp"
#include "platform/host.hpp"
#include "render/png.hpp"
#include "render/renderer.hpp"
#include "render/test_scene.hpp"

namespace {

// Runs the test scene under a platform host: Init builds the world, Frame advances and draws it,
// and OnPointer turns drags into the swipe state that the next Frame hands to BuildUi. Without
// graphics, or when the renderer fails to start, renderer_ stays null and the frames go on without
// drawing.
class TestSceneApp final : public platform::App {
 public:
  // Zero seconds means no time limit, and an empty string means the option was not given.
  struct Settings {
    double seconds = 0;
    std::string screenshot, effect, preview;
  };
  TestSceneApp(platform::Host& host, Settings settings) : host_(host), settings_(std::move(settings)) {}

  int ExitCode() const { return exitCode_; }

  void Init() override {
    engine::Time::Reset();
    // Fills in the screen size before anything is built, without waiting for a resize event.
    OnResize(host_.FramebufferWidth(), host_.FramebufferHeight());
    scene_.MakeCurrent();
    testScene_.Build(scene_);
    if (!settings_.effect.empty()) {
      // main lets through only crash and flash, so whatever is not crash is the flash. The flash
      // is held at half weight to leave the scene visible under it.
      auto kind = settings_.effect == "crash" ? engine::PostProcessEffect::CrashVignette
                                              : engine::PostProcessEffect::WhiteFlash;
      scene_.CreateObject("Effect").AddComponent<engine::PostProcessVolume>(kind).SetWeight(
          kind == engine::PostProcessEffect::WhiteFlash ? 0.5f : 1.0f);
    }
    if (!host_.HasGraphics()) return;
    renderer_ = std::make_unique<render::Renderer>();
    if (!renderer_->Init(platform::AssetRoot() + "/fonts")) renderer_.reset();
    if (renderer_ && !settings_.preview.empty()) WritePreview();
  }

  bool Frame(double dt) override {
    loop_.Tick(dt);
    testScene_.Animate(static_cast<float>(dt));
    elapsed_ += dt;
    if (renderer_) {
      int w = host_.FramebufferWidth(), h = host_.FramebufferHeight();
      // The interface list has to be filled before Render, which draws it together with the scene.
      testScene_.BuildUi(renderer_->Ui(), renderer_->RegularFont(), renderer_->BoldFont(), renderer_->Icons(), w, h,
                         ui_);
      renderer_->Render(scene_, w, h);
    }
    // Checked after Render, so the screenshot holds the frame just drawn. Time is the sum of the
    // dt values, not a clock reading.
    if (settings_.seconds > 0 && elapsed_ >= settings_.seconds) {
      WriteScreenshot();
      return false;
    }
    return true;
  }

  // Follows pointer 0 alone and judges the drag on release, from the down point to the up point. A
  // cancel forgets the press, so a later release counts for nothing.
  void OnPointer(const platform::PointerEvent& e) override {
    if (e.pointerId != 0) return;
    if (e.phase == platform::PointerEvent::Phase::Down) {
      down_ = e.position;
      pressed_ = true;
    } else if (e.phase == platform::PointerEvent::Phase::Up && pressed_) {
      pressed_ = false;
      float dx = e.position.x - down_.x, dy = e.position.y - down_.y;
      // A swipe: mostly horizontal and longer than a fingertip.
      if (std::fabs(dx) > 30 * host_.PixelRatio() && std::fabs(dx) > std::fabs(dy)) {
        ui_.last = dx < 0 ? render::TestScene::Swipe::Left : render::TestScene::Swipe::Right;
        ++ui_.swipes;
      }
    } else if (e.phase == platform::PointerEvent::Phase::Cancel) {
      pressed_ = false;
    }
  }
  void OnKey(const platform::KeyEvent&) override {}
  void OnVisibilityChanged(bool) override {}
  void OnResize(int width, int height) override {
    engine::ApplicationInfo& info = engine::Application::Info();
    info.screenWidth = width;
    info.screenHeight = height;
    info.pixelRatio = host_.PixelRatio();
  }
  // Drops the renderer before the scene's objects go. Animate must not run after this, because
  // testScene_ still holds its pointer to the marker.
  void Shutdown() override {
    renderer_.reset();
    scene_.Clear();
  }

 private:
  void WriteScreenshot() {
    if (settings_.screenshot.empty()) return;
    std::string rgba;
    int w = 0, h = 0;
    // The checks run in order and stop at the first failure, so WritePng sees pixels and sizes
    // only after ReadPixels has filled them.
    if (!host_.HasGraphics() || !host_.ReadPixels(rgba, w, h) ||
        !render::WritePng(settings_.screenshot, rgba, w, h)) {
      std::fprintf(stderr, "render_test_scene: cannot write the screenshot %s\n", settings_.screenshot.c_str());
      exitCode_ = 1;
    }
  }

  // A three-quarter view of the car at the head of the closed lane.
  void WritePreview() {
    engine::GameObject& rig = scene_.CreateObject("Preview camera");
    engine::Camera& camera = rig.AddComponent<engine::Camera>();
    camera.SetFieldOfView(30);
    // Aims at the first car, at z = 11.2 in BuildCars; the two must change together. Standing 7
    // off in x and z with a yaw of 45 is 9.9 away on the ground, and a pitch of 22 drops 4 over
    // that, from 4.5 to about 0.5.
    rig.GetTransform().SetPosition({render::TestLaneX(0) - 7, 4.5f, 11.2f - 7});
    rig.GetTransform().SetRotation(engine::Quat::Euler(22, 45, 0));
    engine::RenderTarget target(480, 320, 24);
    std::vector<uint8_t> pixels;
    bool ok = renderer_->RenderCamera(scene_, camera, target) && renderer_->ReadPixels(target, pixels);
    // Removed at once, so that the frames that follow find just the main camera.
    scene_.DestroyImmediate(rig);
    if (ok) ui_.picture = renderer_->CreatePicture(pixels, target.Width(), target.Height());
    // WritePng takes rows bottom first, as the screen is read.
    std::string bottomFirst(pixels.size(), '\0');
    // Four bytes per pixel, so 480 pixels make 1920 bytes; row 0 of the picture goes to row 319 of
    // the file's buffer. After a failure ok ends the loop before pixels is touched.
    const size_t row = static_cast<size_t>(target.Width()) * 4;
    for (int y = 0; ok && y < target.Height(); ++y)
      std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row), row,
                  bottomFirst.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(target.Height() - 1 - y) * row));
    if (!ok || !render::WritePng(settings_.preview, bottomFirst, target.Width(), target.Height())) {
      std::fprintf(stderr, "render_test_scene: cannot write the preview %s\n", settings_.preview.c_str());
      exitCode_ = 1;
    }
  }

  platform::Host& host_;
  Settings settings_;
  engine::Scene scene_;
  // Bound to scene_, so it has to be declared after it.
  engine::Loop loop_{scene_};
  render::TestScene testScene_;
  std::unique_ptr<render::Renderer> renderer_;
  render::TestScene::UiState ui_;
  engine::Vec2 down_;
  bool pressed_ = false;
  double elapsed_ = 0;
  int exitCode_ = 0;
};

}  // namespace

// Returns 2 for wrong arguments and 1 when a picture could not be written; a nonzero status from
// the host comes before the app's own.
int main(int argc, char** argv) {
  TestSceneApp::Settings settings;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--seconds" && hasValue) {
      char* end = nullptr;
      settings.seconds = std::strtod(argv[++i], &end);
      // The whole text must be a number: 2.5 passes, 2s leaves a rest and fails. Writing !(x > 0)
      // also turns away NaN, which x <= 0 would let through.
      if (!end || *end != '\0' || !(settings.seconds > 0)) {
        std::fprintf(stderr, "render_test_scene: --seconds needs a positive number\n");
        return 2;
      }
    } else if (arg == "--screenshot" && hasValue) {
      settings.screenshot = argv[++i];
    } else if (arg == "--preview" && hasValue) {
      settings.preview = argv[++i];
    } else if (arg == "--effect" && hasValue && (std::string(argv[i + 1]) == "crash" || std::string(argv[i + 1]) == "flash")) {
      settings.effect = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: render_test_scene [--seconds S] [--screenshot FILE] [--effect crash|flash] [--preview FILE]\n");
      return 2;
    }
  }
  platform::HostOptions options;
  options.title = "Lanecode renderer test scene";
  std::unique_ptr<platform::Host> host = platform::CreateHost(options);
  auto app = std::make_unique<TestSceneApp>(*host, settings);
  // Where frames go on after main returns, both objects are released from their pointers, so that
  // leaving main does not destroy what the frames still use.
  if (platform::FramesOutliveMain(*host)) return host.release()->Run(*app.release());
  int status = host->Run(*app);
  return status != 0 ? status : app->ExitCode();
}
