/*
 * Setters only store their input and mark the layout dirty; LayoutIn does the measuring when a
 * layout is next asked for, so several changes in a row cost one pass. The returned reference is
 * to the single cached layout, which a later call with another box overwrites.
 */
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_rect.hpp"

namespace engine {

void Text::SetText(std::string_view text) {
  // Assigning the same string again keeps the cached layout.
  if (text == text_) return;
  text_.assign(text);
  Invalidate();
}

void Text::SetFontSize(float size) {
  if (!(std::isfinite(size) && size > 0)) return;
  style_.fontSize = size;
  Invalidate();
}

void Text::SetBold(bool on) {
  style_.bold = on;
  Invalidate();
}

void Text::SetAlignment(TextAlignment a) {
  style_.alignment = a;
  Invalidate();
}

void Text::SetWrap(bool on) {
  style_.wrap = on;
  Invalidate();
}

void Text::SetLineSpacing(float spacing) {
  if (!(std::isfinite(spacing) && spacing > 0)) return;
  style_.lineSpacing = spacing;
  Invalidate();
}

void Text::SetAutoSize(bool on, int minSize, int maxSize) {
  style_.autoSize = on;
  style_.minSize = std::clamp(minSize, 1, 1000);
  style_.maxSize = std::max(style_.minSize, std::clamp(maxSize, 1, 1000));
  Invalidate();
}

const TextLayout& Text::Layout() const {
  const UiRect* rect = GetRect();
  // Without a rectangle the text is laid out in a zero-sized box.
  return LayoutIn(rect ? rect->Size() : Vec2{});
}

const TextLayout& Text::LayoutIn(Vec2 box) const {
  const FontMetrics* metrics = &FontMetrics::Current();
  if (dirty_ || box != laidOutBox_ || metrics != laidOutWith_) {
    LayoutText(text_, style_, box, *metrics, layout_);
    dirty_ = false;
    laidOutBox_ = box;
    laidOutWith_ = metrics;
  }
  return layout_;
}

}  // namespace engine
