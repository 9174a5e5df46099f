#include "render/renderer.hpp"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "engine/camera/camera.hpp"
#include "engine/camera/post_process_volume.hpp"
#include "engine/graphics/render_target.hpp"
#include "engine/scene.hpp"
#include "engine/ui/ui_draw_list.hpp"
#include "render/canvas_drawing.hpp"
#include "render/focus_ring.hpp"
#include "render/font.hpp"
#include "render/gl.hpp"
#include "render/icons.hpp"
#include "render/interface_assets.hpp"
#include "render/mip_chain.hpp"
#include "render/offscreen.hpp"
#include "render/screen_buffer.hpp"
#include "render/shader_sources.hpp"
#include "render/test_scene.hpp"
#include "render/ui_pass.hpp"

namespace render {
namespace {

struct Weights {
  float flash = 0, crash = 0;
};

Weights SumWeights(const engine::Scene& scene, std::vector<engine::PostProcessVolume*>& scratch) {
  scratch.clear();
  scene.FindComponents(scratch);
  Weights w;
  for (const engine::PostProcessVolume* v : scratch) {
    float weight = v->EffectiveWeight();
    if (v->Effect() == engine::PostProcessEffect::WhiteFlash) w.flash += weight;
    if (v->Effect() == engine::PostProcessEffect::CrashVignette) w.crash += weight;
  }
  w.flash = engine::Clamp01(w.flash);
  w.crash = engine::Clamp01(w.crash);
  return w;
}

// A sky camera's picture starts from `behindSky` (the sky covers it); a
// solid-colour camera's from its background colour.
engine::Color ClearColorFor(const engine::Camera* camera, engine::Color behindSky) {
  return camera && camera->ClearFlags() == engine::CameraClear::SolidColor ? camera->BackgroundColor() : behindSky;
}

void ClearFor(const engine::Camera* camera, engine::Color behindSky) {
  const engine::Color c = ClearColorFor(camera, behindSky);
  glClearColor(c.r, c.g, c.b, c.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Each line of a message, as the program's own.
std::string Prefixed(const std::string& lines) {
  std::string out;
  for (size_t begin = 0; begin < lines.size();) {
    size_t end = lines.find('\n', begin);
    if (end == std::string::npos) end = lines.size();
    out += "lanecode: " + lines.substr(begin, end - begin) + "\n";
    begin = end + 1;
  }
  return out;
}

}  // namespace

struct Renderer::Impl {
  ScenePass scene;
  UiPass ui;
  engine::UiDrawList canvas;  // the scene's interface canvases
  UiDrawList canvasList;
  UiDrawList uiList;
  std::unique_ptr<InterfaceAssets> assets = std::make_unique<InterfaceAssets>();
  Font* fonts[2] = {nullptr, nullptr};
  // Built at the first crash look or flash: the first frame needs neither.
  ShaderProgram post;
  bool postTried = false;
  MipChain mipChain;
  GLint postScene = -1, postUseScene = -1, postCrash = -1, postFlash = -1, postAspect = -1;
  GLuint emptyVao = 0;
  Offscreen crashBuffer;
  // Samples the frame is drawn with when the window has none of its own
  // (0: the window's framebuffer is drawn into directly).
  int screenSamples = 0;
  ScreenBuffer screenBuffer;
  int framesDrawn = 0;
  std::unordered_map<uint64_t, std::unique_ptr<Offscreen>> targets;
  // Targets drawn since their mipmaps were last made. The levels are made
  // when the picture is first shown: the car pictures are drawn before the
  // first frame, which shows none of them.
  std::unordered_set<uint64_t> unmipped;
  // Views asked of targets before the first frame, recorded then and drawn
  // after it, one a frame, or at once when a target is shown or read: the
  // first frame waits only for what it shows.
  struct PendingTarget {
    uint64_t id;
    engine::Color clear;
    ScenePicture picture;
  };
  std::deque<PendingTarget> pendingTargets;
  // Past this many waiting views a target is drawn at once: a recorded view
  // must be drawn while the mesh cache still keeps its meshes.
  static constexpr size_t kMaxPendingTargets = 64;
  bool firstFrameDrawn = false;
  ScenePicture targetView;  // a target's view drawn at once
  std::unordered_map<uint64_t, GLuint> pictures;
  std::vector<engine::PostProcessVolume*> volumes;
  FrameStats stats;
  // Drawn while the scene has no camera to look through (before the game's
  // world exists), so a frame is never an empty sky.
  std::unique_ptr<engine::Scene> standIn;
  TestScene standInScene;

  const engine::Scene& StandIn() {
    if (!standIn) {
      engine::Scene* previous = engine::Scene::Current();
      standIn = std::make_unique<engine::Scene>();
      standInScene.Build(*standIn);
      if (previous) previous->MakeCurrent();
    }
    return *standIn;
  }

  GLuint TargetTexture(uint64_t id) const {
    if (auto it = targets.find(id); it != targets.end()) return it->second->Texture();
    auto it = pictures.find(id);
    return it == pictures.end() ? 0 : it->second;
  }
  bool PostReady();
  void DrawPost(Weights w, bool withScene, int width, int height);
  void MipShownTargets(const UiDrawList& list);
  void DrawTarget(Offscreen& offscreen, engine::Color clear, const ScenePicture& picture);
  void DrawPendingTarget(std::deque<PendingTarget>::iterator pending);
  void DrawPendingTarget(uint64_t id);
};

void Renderer::Impl::DrawTarget(Offscreen& offscreen, engine::Color clear, const ScenePicture& picture) {
  offscreen.Bind();
  glViewport(0, 0, offscreen.Width(), offscreen.Height());
  glDepthMask(GL_TRUE);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  FrameStats unused;
  scene.Play(picture, unused);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::DrawPendingTarget(std::deque<PendingTarget>::iterator pending) {
  if (auto it = targets.find(pending->id); it != targets.end()) {
    DrawTarget(*it->second, pending->clear, pending->picture);
    unmipped.insert(pending->id);
  }
  pendingTargets.erase(pending);
}

void Renderer::Impl::DrawPendingTarget(uint64_t id) {
  for (auto it = pendingTargets.begin(); it != pendingTargets.end(); ++it)
    if (it->id == id) return DrawPendingTarget(it);
}

void Renderer::Impl::MipShownTargets(const UiDrawList& list) {
  if (unmipped.empty() && pendingTargets.empty()) return;
  for (const UiBatch& batch : list.Batches()) {
    if (batch.texture.kind != UiTextureKind::Target) continue;
    if (!pendingTargets.empty()) DrawPendingTarget(batch.texture.id);
    auto pending = unmipped.find(batch.texture.id);
    if (pending == unmipped.end()) continue;
    if (auto it = targets.find(*pending); it != targets.end())
      mipChain.Generate(it->second->Texture(), it->second->Width(), it->second->Height());
    unmipped.erase(pending);
    if (unmipped.empty() && pendingTargets.empty()) return;
  }
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
  if (engine::GraphicsDevice::Current() == this) engine::GraphicsDevice::SetCurrent(nullptr);
  if (impl_->emptyVao) glDeleteVertexArrays(1, &impl_->emptyVao);
  for (auto& [id, texture] : impl_->pictures) glDeleteTextures(1, &texture);
}

bool Renderer::Init(const std::string& fontDirectory) {
  auto assets = std::make_unique<InterfaceAssets>();
  assets->Load(fontDirectory);
  return Init(std::move(assets));
}

bool Renderer::Init(std::unique_ptr<InterfaceAssets> assets) {
  Impl& m = *impl_;
  std::string error;
  if (!m.scene.Init(error) || !m.ui.Init(error)) {
    std::fprintf(stderr, "lanecode: %s\n", error.c_str());
    return false;
  }
  glGenVertexArrays(1, &m.emptyVao);
#if defined(__EMSCRIPTEN__)
  // The browser decides on its canvas's smoothing: where it declines
  // (software rendering, some phones) the frame goes without, and the
  // canvas, which has no alpha, could not take a resolve from an RGBA buffer.
  m.screenSamples = 0;
#else
  GLint windowSamples = 0, maxSamples = 0;
  glGetIntegerv(GL_SAMPLES, &windowSamples);
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  m.screenSamples = windowSamples > 0 ? 0 : std::min(4, static_cast<int>(maxSamples));
#endif
  if (assets) m.assets = std::move(assets);
  if (!m.assets->icons.Baked()) m.assets->icons.Bake();
  if (!m.assets->problems.empty()) std::fprintf(stderr, "%s", Prefixed(m.assets->problems).c_str());
  m.fonts[0] = m.assets->regularLoaded ? &m.assets->regular : nullptr;
  m.fonts[1] = m.assets->boldLoaded ? &m.assets->bold : nullptr;
  engine::GraphicsDevice::SetCurrent(this);
  return true;
}

UiDrawList& Renderer::Ui() { return impl_->uiList; }
Font* Renderer::RegularFont() { return impl_->fonts[0]; }
Font* Renderer::BoldFont() { return impl_->fonts[1]; }
const IconAtlas& Renderer::Icons() const { return impl_->assets->icons; }
const FrameStats& Renderer::LastFrame() const { return impl_->stats; }

bool Renderer::Impl::PostReady() {
  if (postTried) return post.Valid();
  postTried = true;
  std::string error;
  if (!post.Build("post", shaders::PostVertex().c_str(), shaders::PostFragment().c_str(), error)) {
    std::fprintf(stderr, "lanecode: %s; the crash look and the flash are not drawn\n", error.c_str());
    return false;
  }
  postScene = post.Uniform("uScene");
  postUseScene = post.Uniform("uUseScene");
  postCrash = post.Uniform("uCrash");
  postFlash = post.Uniform("uFlash");
  postAspect = post.Uniform("uAspect");
  return true;
}

void Renderer::Impl::DrawPost(Weights w, bool withScene, int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  post.Use();
  glUniform1f(postUseScene, withScene ? 1.0f : 0.0f);
  glUniform1f(postCrash, w.crash);
  glUniform1f(postFlash, w.flash);
  float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  glUniform2f(postAspect, std::max(aspect, 1.0f), std::max(1.0f / aspect, 1.0f));
  glUniform1i(postScene, 0);
  if (withScene) {
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, crashBuffer.Texture());
  } else {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDisable(GL_BLEND);
}

void Renderer::Render(const engine::Scene& scene, int width, int height) {
  Impl& m = *impl_;
  m.stats = FrameStats{};
  if (width <= 0 || height <= 0) {
    m.uiList.Clear();
    return;
  }
  // One waiting target a frame, before the frame's own drawing.
  if (m.firstFrameDrawn && !m.pendingTargets.empty()) m.DrawPendingTarget(m.pendingTargets.begin());
  Weights w = SumWeights(scene, m.volumes);
  // The first frame goes to the window as it is, so that it shows before
  // the multisampled buffers exist; every later one is drawn with them.
  const bool multisampled =
      m.screenSamples > 0 && m.framesDrawn++ > 0 && m.screenBuffer.Ensure(width, height, m.screenSamples);
  const GLuint screen = multisampled ? m.screenBuffer.Framebuffer() : 0;
  // The crash look needs the finished scene picture; without it the scene
  // goes straight to the screen.
  const bool post = (w.crash > 0.001f || w.flash > 0.001f) && m.PostReady();
  bool crash = post && w.crash > 0.001f && m.crashBuffer.Ensure(width, height, 24);
  glBindFramebuffer(GL_FRAMEBUFFER, screen);
  if (crash) m.crashBuffer.Bind();
  const engine::Scene* world = &scene;
  const engine::Camera* camera = scene.FindComponent<engine::Camera>();
  if (!camera) {
    world = &m.StandIn();
    camera = world->FindComponent<engine::Camera>();
  }
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  ClearFor(camera, {0.72f, 0.87f, 0.99f, 1.0f});
  if (camera) m.scene.Draw(*world, *camera, static_cast<float>(width) / static_cast<float>(height), m.stats);
  if (crash) {
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    m.DrawPost(w, true, width, height);
  } else if (post && w.flash > 0.001f) {
    m.DrawPost(w, false, width, height);
  }
  // The scene's canvases first, then what the caller added for this frame.
  m.canvas.Build(scene);
  m.canvasList.Clear();
  AppendCanvas(m.canvas, m.canvasList, m.fonts[0], m.fonts[1], m.assets->icons);
  if (const engine::UiFocus* focus = engine::UiFocus::Current(); focus && focus->IsRingVisible())
    AppendFocusRing(*focus->Ring(), m.canvasList);
  m.canvasList.Append(m.uiList);
  if (!m.unmipped.empty() || !m.pendingTargets.empty()) {
    m.MipShownTargets(m.canvasList);
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
  }
  m.ui.Draw(m.canvasList, width, height, m.fonts, 2, m.assets->icons,
            [&m](uint64_t id) { return m.TargetTexture(id); });
  m.uiList.Clear();
  if (multisampled) m.screenBuffer.Resolve();
  m.firstFrameDrawn = true;
}

bool Renderer::RenderCamera(const engine::Scene& scene, const engine::Camera& camera, engine::RenderTarget& target) {
  Impl& m = *impl_;
  auto& slot = m.targets[target.Id()];
  if (!slot) slot = std::make_unique<Offscreen>();
  if (!slot->Ensure(target.Width(), target.Height(), target.DepthBits())) return false;
  // The latest view of a target is the one it shows.
  std::erase_if(m.pendingTargets, [&target](const Impl::PendingTarget& p) { return p.id == target.Id(); });
  const float aspect = static_cast<float>(target.Width()) / static_cast<float>(target.Height());
  const engine::Color clear = ClearColorFor(&camera, {0, 0, 0, 0});
  FrameStats stats;
  if (!m.firstFrameDrawn && m.pendingTargets.size() < Impl::kMaxPendingTargets) {
    m.pendingTargets.push_back({target.Id(), clear, {}});
    m.scene.Record(scene, camera, aspect, m.pendingTargets.back().picture, stats);
    return true;
  }
  m.scene.Record(scene, camera, aspect, m.targetView, stats);
  m.DrawTarget(*slot, clear, m.targetView);
  // A target is drawn once and then shown at many sizes (a car picture in a
  // small slot and a large card): mipmaps keep the small copies smooth.
  // They are made the first time the picture is shown.
  m.unmipped.insert(target.Id());
  return true;
}

void Renderer::Release(uint32_t textureId) {
  Impl& m = *impl_;
  m.targets.erase(textureId);
  m.unmipped.erase(textureId);
  std::erase_if(m.pendingTargets, [textureId](const Impl::PendingTarget& p) { return p.id == textureId; });
  if (auto it = m.pictures.find(textureId); it != m.pictures.end()) {
    glDeleteTextures(1, &it->second);
    m.pictures.erase(it);
  }
}

bool Renderer::ReadPixels(engine::RenderTarget& target, std::vector<uint8_t>& rgba) {
  auto it = impl_->targets.find(target.Id());
  if (it == impl_->targets.end()) return false;
  impl_->DrawPendingTarget(target.Id());
  const int w = target.Width(), h = target.Height();
  rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  it->second->Bind();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL returns the bottom row first; pictures are stored top row first.
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h / 2; ++y)
    std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row),
                     rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + 1) * row),
                     rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(h - 1 - y) * row));
  return true;
}

uint32_t Renderer::CreatePicture(const std::vector<uint8_t>& rgba, int width, int height) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return 0;
  // Uploaded bottom row first, like a render target's texture, so every
  // picture samples the same way up.
  std::vector<uint8_t> rows(rgba.size());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row), row,
                rows.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row));
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  uint32_t id = engine::NewTextureId();
  impl_->pictures[id] = texture;
  return id;
}

}  // namespace render
