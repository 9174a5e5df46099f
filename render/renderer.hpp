#pragma once
// Draws a scene into the current GL context: the 3D world through the
// scene's first active camera (the test scene's road while the scene has
// none), the post-processing volumes by weight (a white flash, the crash
// look), then the interface list on top. While it
// lives it is the scene's graphics device (render targets). Construct and
// use it only where the host has graphics: it makes GL calls.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/graphics_device.hpp"
#include "render/scene_pass.hpp"
#include "render/ui_draw_list.hpp"

namespace engine {
class Scene;
}

namespace render {

class Font;
class IconAtlas;
struct InterfaceAssets;

class Renderer final : public engine::GraphicsDevice {
 public:
  Renderer();
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles shaders, bakes the icons and loads DejaVuSans.ttf and
  // DejaVuSans-Bold.ttf from fontDirectory (text is skipped without them).
  // False, with a message on stderr, when the context cannot draw.
  bool Init(const std::string& fontDirectory = "");
  // The same with the icons and fonts already loaded (null: none of them;
  // the icons are baked then).
  bool Init(std::unique_ptr<InterfaceAssets> assets);
  // Draws one frame at this framebuffer size in pixels, then empties Ui().
  void Render(const engine::Scene& scene, int width, int height);

  // The interface of the coming frame, in framebuffer pixels.
  UiDrawList& Ui();
  // Null when the font could not be loaded.
  Font* RegularFont();
  Font* BoldFont();
  const IconAtlas& Icons() const;
  const FrameStats& LastFrame() const;

  bool RenderCamera(const engine::Scene& scene, const engine::Camera& camera, engine::RenderTarget& target) override;
  bool ReadPixels(engine::RenderTarget& target, std::vector<uint8_t>& rgba) override;
  uint32_t CreatePicture(const std::vector<uint8_t>& rgba, int width, int height) override;
  void Release(uint32_t textureId) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace render
