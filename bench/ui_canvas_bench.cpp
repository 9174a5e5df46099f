// Per-frame cost of the interface model on a screenful of controls: the
// draw list the renderer walks, the over-interface query of the gesture
// detector, a tap on a button, and the screen-fitting check. Reports ns per
// operation and heap allocations per operation after warm-up; steady frames
// must allocate nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.hpp"
#include "engine/app_info.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_draw_list.hpp"
#include "engine/ui/ui_event_system.hpp"
#include "ui/fitting/aspect_ratio_scaler.hpp"

namespace {
using namespace engine;

// Lives as long as the program, because Screen hands out its address as the current font metrics
// and takes it back only in its destructor.
const FixedWidthFontMetrics kMetrics(0.55f);

// Ten panels of ten labelled buttons (about 220 graphics), one of them
// masked, on a 1080 x 2340 screen.
struct Screen {
  // Declared first and so destroyed last: the connection goes before the scene that owns the
  // button, and the raw pointers below point into this scene.
  Scene scene;
  GameObject* canvasObject;
  AspectRatioScaler* fitter;
  Button* firstButton = nullptr;
  int clicks = 0;
  UiConnection connection;

  Screen() {
    FontMetrics::SetCurrent(&kMetrics);
    auto& info = Application::Info();
    // The screen size is set before the canvas and its scalers exist, so they never see another
    // one.
    info.screenWidth = 1080;
    info.screenHeight = 2340;
    canvasObject = &scene.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto& scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler.SetMatchWidthOrHeight(1);
    fitter = &canvasObject->AddComponent<AspectRatioScaler>();
    for (int p = 0; p < 10; ++p) {
      // Panels are 170 high at a pitch of 180, so the last spans 1620 to 1790.
      GameObject& panel = Place("Panel" + std::to_string(p), canvasObject, {0, 180.0f * p, 1080, 170});
      panel.AddComponent<CanvasGroup>().SetAlpha(0.9f);
      panel.AddComponent<Image>().SetShape(ImageShape::RoundedRectangle);
      if (p == 3) panel.AddComponent<Mask>();
      for (int b = 0; b < 10; ++b) {
        // The tenth button starts at 10 + 106 * 9 = 964 and ends at 1064, inside the panel's width
        // of 1080.
        GameObject& button = Place("Button", &panel, {10 + 106.0f * b, 10, 100, 150});
        button.AddComponent<Image>();
        auto& control = button.AddComponent<Button>();
        if (!firstButton) firstButton = &control;
        GameObject& caption = Place("Caption", &button, {0, 0, 100, 150});
        auto& text = caption.AddComponent<Text>();
        text.SetText("Level " + std::to_string(b));
        text.SetAutoSize(true, 10, 40);
      }
    }
    // The listener captures this, so a Screen must stay where it was built.
    connection = firstButton->OnClick().AddListener([this] { ++clicks; });
  }
  ~Screen() { FontMetrics::SetCurrent(nullptr); }

  // Both anchors and the pivot sit at the parent's zero corner, which lets r be read directly as
  // offset and size within the parent.
  GameObject& Place(const std::string& name, GameObject* parent, Rect r) {
    GameObject& o = scene.CreateObject(name, parent);
    auto& rect = o.AddComponent<UiRect>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(r.Size());
    rect.SetAnchoredPosition(r.Min());
    return o;
  }
};

// Runs op untimed first, then once per iteration, so state captured by op carries over from the
// warm-up. The divisor is at least 1, which avoids dividing by zero if the loop never runs.
template <class F>
void Measure(benchmark::State& state, F&& op) {
  for (int i = 0; i < 100; ++i) op();  // warm-up: storage reaches its size
  long long before = bench::Allocations();
  int64_t n = 0;
  for (auto _ : state) {
    op();
    ++n;
  }
  state.counters["allocs_per_op"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(std::max<int64_t>(n, 1));
}

void DrawListBuild(benchmark::State& state) {
  Screen screen;
  UiDrawList list;
  size_t texts = 0;
  // The list is reused across calls, and summing the line counts gives the layout reads a result
  // that must be kept.
  Measure(state, [&] {
    list.Build(screen.scene);
    // The renderer reads every label's layout each frame.
    for (const UiDrawItem& item : list.Items())
      if (item.kind == GraphicKind::Text)
        texts += static_cast<const Text*>(item.graphic)->LayoutIn(item.localRect.Size()).lines.size();
  });
  benchmark::DoNotOptimize(texts);
  state.counters["items"] = static_cast<double>(list.Items().size());
}
BENCHMARK(DrawListBuild);

void PointerOverUI(benchmark::State& state) {
  Screen screen;
  UiEventSystem system(&screen.scene);
  bool over = false;
  // The point is the middle of the 1080 x 2340 screen. Toggling with each answer makes the final
  // value depend on every query.
  Measure(state, [&] { over ^= system.IsPointerOverUI({540, 1170}); });
  benchmark::DoNotOptimize(over);
}
BENCHMARK(PointerOverUI);

void TapButton(benchmark::State& state) {
  Screen screen;
  UiEventSystem system(&screen.scene);
  // One operation is a press and a release at the same point, so the allocation figure covers the
  // pair. The click count includes the warm-up taps.
  Measure(state, [&] {
    system.PointerDown({60, 60});
    system.PointerUp({60, 60});
  });
  benchmark::DoNotOptimize(screen.clicks);
}
BENCHMARK(TapButton);

void AspectRatioCheck(benchmark::State& state) {
  Screen screen;
  // The screen size stays the same between calls, so this times the repeated check rather than a
  // resize.
  Measure(state, [&] { screen.fitter->TryRescale(); });
}
BENCHMARK(AspectRatioCheck);
}  // namespace

BENCHMARK_MAIN();
