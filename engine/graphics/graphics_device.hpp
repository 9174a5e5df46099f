#pragma once
// What scene code may ask of the GPU outside the frame's own drawing:
// render one camera into a render target and read the picture back. The
// renderer registers itself while it lives; without graphics (headless,
// tests) there is no device and callers skip the step.
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class RenderTarget;
class Scene;

// A fresh id shared by render targets and pictures (never 0).
uint32_t NewTextureId();

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;
  // Draws the scene through camera into target at once. False when it cannot.
  virtual bool RenderCamera(const Scene& scene, const Camera& camera, RenderTarget& target) = 0;
  // The target's pixels, RGBA, top row first. False when nothing is there.
  virtual bool ReadPixels(RenderTarget& target, std::vector<uint8_t>& rgba) = 0;
  // Keeps a picture (RGBA, top row first, width × height) on the GPU for
  // the rest of the run and returns its texture id for Sprite::texture;
  // 0 when it cannot. Ids never collide with render target ids.
  virtual uint32_t CreatePicture(const std::vector<uint8_t>& rgba, int width, int height) = 0;
  // Frees what the device keeps for a render target or picture id; an id
  // it does not know is ignored.
  virtual void Release(uint32_t textureId) = 0;

  static GraphicsDevice* Current() { return current(); }
  static void SetCurrent(GraphicsDevice* device) { current() = device; }

 private:
  static GraphicsDevice*& current() {
    static GraphicsDevice* device = nullptr;
    return device;
  }
};

}  // namespace engine
