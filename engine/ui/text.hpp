#pragma once
// A text label: a UTF-8 string drawn in one font size, weight and colour,
// aligned in its rectangle, wrapped at its width, and optionally sized to
// fit between a minimum and a maximum font size. Labels do not take pointer
// rays unless made raycast targets, so a caption never shadows the button
// it sits on. Layout() measures with FontMetrics::Current() and is cached
// until the text, the style, the rectangle's size or the metrics change.
#include <string>
#include <string_view>

#include "engine/component.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text_layout.hpp"

namespace engine {

class Text : public Behaviour<Text, Graphic> {
 public:
  Text() : Behaviour(false) {}
  GraphicKind Kind() const override { return GraphicKind::Text; }

  const std::string& GetText() const { return text_; }
  // Copies into the label's own storage, which a shorter or equal text reuses.
  void SetText(std::string_view text);
  float FontSize() const { return style_.fontSize; }
  void SetFontSize(float size);
  bool Bold() const { return style_.bold; }
  void SetBold(bool on);
  TextAlignment Alignment() const { return style_.alignment; }
  void SetAlignment(TextAlignment a);
  bool Wrap() const { return style_.wrap; }
  void SetWrap(bool on);
  float LineSpacing() const { return style_.lineSpacing; }
  void SetLineSpacing(float spacing);
  bool AutoSize() const { return style_.autoSize; }
  // Sizes outside 1..1000 are clamped; a maximum below the minimum is raised to it.
  void SetAutoSize(bool on, int minSize, int maxSize);
  void SetAutoSize(bool on) { SetAutoSize(on, style_.minSize, style_.maxSize); }
  int MinSize() const { return style_.minSize; }
  int MaxSize() const { return style_.maxSize; }
  const TextStyle& Style() const { return style_; }
  // A drop shadow drawn under the glyphs, `offset` canvas units away (y up),
  // its alpha scaled with the label's; a transparent colour draws none.
  Color ShadowColor() const { return shadowColor_; }
  Vec2 ShadowOffset() const { return shadowOffset_; }
  void SetShadow(Color color, Vec2 offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
  }

  // Lines in canvas units from the rectangle's lower-left corner.
  const TextLayout& Layout() const;
  // The same for a rectangle of this size, such as a draw item's, which
  // spares the walk up to the canvas.
  const TextLayout& LayoutIn(Vec2 box) const;
  // The font size in use: the auto-sized one when auto-size is on.
  float ResolvedFontSize() const { return Layout().fontSize; }
  // A line's characters, for the renderer.
  std::string_view LineText(const TextLine& line) const {
    return std::string_view(text_).substr(line.begin, line.end - line.begin);
  }

 private:
  void Invalidate() { dirty_ = true; }

  std::string text_;
  TextStyle style_;
  Color shadowColor_{0, 0, 0, 0};
  Vec2 shadowOffset_{0, -4};
  mutable TextLayout layout_;
  mutable bool dirty_ = true;
  mutable Vec2 laidOutBox_{};
  mutable const FontMetrics* laidOutWith_ = nullptr;
};

}  // namespace engine
