#include "engine/ui/text_audit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app_info.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"

namespace engine {
namespace {

constexpr float kSlackPixels = 1;

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kSlackPixels && inner.y >= outer.y - kSlackPixels &&
         inner.x + inner.width <= outer.x + outer.width + kSlackPixels &&
         inner.y + inner.height <= outer.y + outer.height + kSlackPixels;
}

// The lines' box in the label's own frame (layouts are from the lower-left
// corner of the rectangle): from the top of the first line down the block's
// height, as wide as the lines reach.
Rect Block(const TextLayout& layout, const Rect& rect) {
  if (layout.lines.empty()) return {};
  float left = layout.lines.front().x, right = left + layout.lines.front().width;
  for (const TextLine& line : layout.lines) {
    left = std::min(left, line.x);
    right = std::max(right, line.x + line.width);
  }
  const float top = layout.lines.front().baseline + layout.ascent;
  return Rect::FromMinMax({rect.x + left, rect.y + top - layout.extent.y}, {rect.x + right, rect.y + top});
}

std::string PathOf(const GameObject& object) {
  std::string path = object.Name();
  for (const GameObject* o = object.Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
  return path;
}

}  // namespace

void TextAudit::Check(const Scene& scene, float pixelRatio, float minCssPixels, std::vector<TextProblem>& out) {
  out.clear();
  collector_.Collect(scene, elements_);
  const ApplicationInfo& info = Application::Info();
  const Rect screen{0, 0, static_cast<float>(info.screenWidth), static_cast<float>(info.screenHeight)};
  const float ratio = pixelRatio > 0 ? pixelRatio : 1;
  // The face drawn for an object, if any: the screen rectangle of its image.
  auto faceOf = [&](const GameObject* object, Rect& rect) {
    for (const UiElement& e : elements_)
      if (&e.graphic->gameObject() == object && e.graphic->Kind() == GraphicKind::Image &&
          e.graphic->FinalColor(e.group.alpha).a > 0.01f) {
        rect = e.ScreenRect();
        return true;
      }
    return false;
  };
  for (const UiElement& e : elements_) {
    if (e.graphic->Kind() != GraphicKind::Text || !e.maskGraphicShown) continue;
    const auto& label = static_cast<const Text&>(*e.graphic);
    const std::string& text = label.GetText();
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; })) continue;
    // Fading in or out, or not drawn: not what the player reads.
    if (e.group.alpha < 0.99f || label.FinalColor(e.group.alpha).a <= 0.01f) continue;
    const TextLayout& layout = label.LayoutIn(e.localRect.Size());
    const Rect block = e.toScreen.Bounds(Block(layout, e.localRect));
    // A list scrolled under its mask cuts its items by design.
    if (e.clipped && !Inside(block, e.clip)) continue;
    const GameObject& object = label.gameObject();
    const float css = layout.fontSize * e.canvas->ScaleFactor() / ratio;
    auto report = [&](std::string what) { out.push_back({PathOf(object), text, std::move(what), css}); };
    if (css + 0.01f < minCssPixels) {
      char what[64];
      std::snprintf(what, sizeof what, "%.1f px, below %.0f px", css, minCssPixels);
      report(what);
    }
    if (!layout.fits) report("clipped: the text does not fit its rectangle");
    if (layout.brokeWord) report("a word broken between lines");
    Rect face = screen;
    for (const GameObject* o = object.Parent(); o; o = o->Parent())
      if (faceOf(o, face)) break;
    if (!Inside(block, face)) report("outside its card: the lines run past the face behind them");
  }
}

}  // namespace engine
