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

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;
  // Draws the scene through camera into target at once. False when it cannot.
  virtual bool RenderCamera(const Scene& scene, const Camera& camera, RenderTarget& target) = 0;
  // The target's pixels, RGBA, top row first. False when nothing is there.
  virtual bool ReadPixels(RenderTarget& target, std::vector<uint8_t>& rgba) = 0;

  static GraphicsDevice* Current() { return current(); }
  static void SetCurrent(GraphicsDevice* device) { current() = device; }

 private:
  static GraphicsDevice*& current() {
    static GraphicsDevice* device = nullptr;
    return device;
  }
};

}  // namespace engine
