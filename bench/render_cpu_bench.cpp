// The renderer's per-frame CPU work on the test scene, without a GPU: the
// interface list (shapes, text, icons), particle and trail simulation,
// effect geometry, and culling every renderer. Steady frames must not
// allocate (allocs_per_frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.hpp"
#include "engine/camera/camera.hpp"
#include "engine/graphics/mesh_renderer.hpp"
#include "engine/graphics/particle_system.hpp"
#include "engine/graphics/trail_emitter.hpp"
#include "engine/scene.hpp"
#include "render/effect_geometry.hpp"
#include "render/font.hpp"
#include "render/frustum.hpp"
#include "render/icons.hpp"
#include "render/test_scene.hpp"
#include "render/ui_draw_list.hpp"

namespace {

// Holds a scene and the buffers one pass of CPU work refills. The benchmark reuses a single
// instance for its warm-up and its timed loop, because the vectors keep their capacity only while
// the object lives. The component lists are raw pointers into the scene, so Run gathers them again
// each time.
struct Frame {
  engine::Scene scene;
  render::TestScene test;
  render::IconAtlas icons;
  render::Font font;
  render::UiDrawList ui;
  std::vector<render::EffectVertex> effects;
  std::vector<engine::MeshRenderer*> renderers;
  std::vector<engine::ParticleSystem*> particles;
  std::vector<engine::TrailEmitter*> trails;
  int visible = 0;

  Frame() {
    test.Build(scene);
    icons.Bake();
    std::string error;
    font.Load("assets/fonts/DejaVuSans-Bold.ttf", error);  // run from the build folder; text is skipped without it
  }

  // Needs a camera in the scene, since the lookup result is dereferenced directly. The view matrix
  // is fetched per call, so culling follows the camera.
  void Run() {
    const engine::Camera& camera = *scene.FindComponent<engine::Camera>();
    render::Frustum frustum = render::Frustum::FromMatrix(camera.CullingMatrix());
    // Clearing drops last frame's pointers but keeps the storage.
    renderers.clear();
    particles.clear();
    trails.clear();
    scene.FindComponents(renderers);
    scene.FindComponents(particles);
    scene.FindComponents(trails);
    visible = 0;
    for (const engine::MeshRenderer* r : renderers) {
      engine::MeshBounds b = render::TransformBounds(r->GetMesh()->GetBounds(), r->transform().LocalToWorld());
      visible += frustum.Intersects(render::CurvedBounds(b)) ? 1 : 0;
    }
    // Particles and trails append to the same vertex list, so it is cleared once, before both
    // loops.
    effects.clear();
    for (engine::ParticleSystem* p : particles) {
      // A fixed step keeps the simulated time per frame independent of how fast the machine runs.
      p->Simulate(1.0f / 60);
      render::AppendParticles(effects, *p, {1, 0, 0}, {0, 1, 0});
    }
    for (engine::TrailEmitter* t : trails) {
      t->Advance(1.0f / 60);
      render::AppendTrail(effects, *t);
    }
    ui.Clear();
    test.BuildUi(ui, &font, &font, icons, 1170, 2532, {3, render::TestScene::Swipe::Left});
  }
};

void BM_RenderFrameCpu(benchmark::State& state) {
  Frame frame;
  // 120 frames at 1/60 s simulate two seconds of effects.
  for (int i = 0; i < 120; ++i) frame.Run();  // warm-up: pools, atlases, vectors at their size
  long long before = bench::Allocations();
  int64_t frames = 0;
  for (auto _ : state) {
    frame.Run();
    benchmark::DoNotOptimize(frame.ui.Vertices().data());
    ++frames;
  }
  // Read before the counters are filled, so that their own allocations stay out of the figure.
  long long allocs = bench::Allocations() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(std::max<int64_t>(frames, 1));
  // These sizes describe the last frame run, not an average.
  state.counters["renderers"] = static_cast<double>(frame.renderers.size());
  state.counters["visible"] = frame.visible;
  state.counters["ui_vertices"] = static_cast<double>(frame.ui.Vertices().size());
}
BENCHMARK(BM_RenderFrameCpu);

}  // namespace

BENCHMARK_MAIN();
