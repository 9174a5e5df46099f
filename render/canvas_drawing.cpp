/*
 * Translates the items of the interface canvas, in their order, into quads for the UI renderer.
 * AppendCanvas puts an item's clip around it and sends it by kind to the image or the text
 * drawing, which add shapes, render targets, icons and lines of glyphs to the same list. Geometry
 * starts in the graphic's own frame: toScreen maps its points to pixels, and pixelScale does the
 * same for lengths such as font sizes and corner radii.
 */
#include "render/canvas_drawing.hpp"

#include <algorithm>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "render/font.hpp"

namespace render {
namespace {

UiRect ToUi(const engine::Rect& r) { return {r.x, r.y, r.width, r.height}; }

void DrawImage(const engine::UiDrawItem& item, const engine::Image& image, UiDrawList& out, const IconAtlas& icons) {
  // A horizontal or vertical fill draws its share of the rectangle; the
  // share is taken in the graphic's own frame, then mapped to pixels.
  engine::Rect local = image.FilledRect(item.localRect);
  // A whole, axis-aligned graphic uses the pixel rectangle the item already carries. A partly
  // filled or turned one is mapped through toScreen and drawn as the resulting bounds.
  UiRect rect = ToUi(item.axisAligned && local == item.localRect ? item.screenRect : item.toScreen.Bounds(local));
  switch (image.Shape()) {
    case engine::ImageShape::Rectangle: out.AddRect(rect, item.color); break;
    case engine::ImageShape::RoundedRectangle:
      // The radius comes from the full rectangle, not the filled share, so a bar keeps the same
      // corner radius as it fills.
      out.AddRect(rect, item.color, image.CornerRadiusFor(item.localRect.Size()) * item.pixelScale);
      break;
    // Half the shorter side rounds the ends fully: 40 by 24 gets a radius of 12, a pill and not an
    // ellipse.
    case engine::ImageShape::Circle: out.AddRect(rect, item.color, std::min(rect.width, rect.height) * 0.5f); break;
    case engine::ImageShape::Sprite: {
      const engine::Sprite& sprite = image.GetSprite();
      engine::Rect uv = image.FilledUv();
      if (sprite.texture != 0) {
        out.AddTextured({UiTextureKind::Target, sprite.texture}, UiMode::Picture, rect, {uv.x, uv.y},
                        {uv.x + uv.width, uv.y + uv.height}, item.color);
        break;
      }
      Icon icon;
      if (sprite.set == kIconSpriteSet && IconByName(sprite.name, icon)) {
        icons.Add(out, icon, rect, item.color);
      } else {
        // An unknown sprite shows as its tinted rectangle rather than nothing.
        out.AddRect(rect, item.color.WithAlpha(item.color.a * 0.5f), std::min(rect.width, rect.height) * 0.15f);
      }
      break;
    }
  }
}

void DrawText(const engine::UiDrawItem& item, const engine::Text& text, UiDrawList& out, Font* regular, Font* bold) {
  Font* font = text.Bold() && bold ? bold : regular;
  if (!font) return;
  const engine::TextLayout& layout = text.LayoutIn(item.localRect.Size());
  float size = layout.fontSize * item.pixelScale;
  const engine::Color shadow = text.ShadowColor();
  // The shadows of all lines are added before any line of text, so none comes after a neighbouring
  // line's glyphs. A shadow fades with its text: alpha 0.5 under text of alpha 0.4 gives 0.2.
  if (shadow.a > 0 && item.color.a > 0) {
    const engine::Color tint = shadow.WithAlpha(shadow.a * item.color.a);
    const engine::Vec2 offset = text.ShadowOffset() * item.pixelScale;
    for (const engine::TextLine& line : layout.lines) {
      engine::Vec2 origin = item.toScreen.Apply(item.localRect.Min() + engine::Vec2{line.x, line.baseline});
      font->AddLine(out, text.LineText(line), size, origin + offset, tint);
    }
  }
  for (const engine::TextLine& line : layout.lines) {
    engine::Vec2 origin = item.toScreen.Apply(item.localRect.Min() + engine::Vec2{line.x, line.baseline});
    font->AddLine(out, text.LineText(line), size, origin, item.color);
  }
}

}  // namespace

bool IconByName(std::string_view name, Icon& out) {
  static constexpr std::string_view kNames[] = {"play",  "gear", "back",  "star", "coin",  "car",   "sound",
                                                "music", "vibration", "lock", "close", "smile", "grin",  "wow",
                                                "meh",   "frown", "angry", "heart", "gift"};
  // Checks the count only; the names must also stand in the order of Icon's enumerators, because
  // the index is cast to the icon.
  static_assert(std::size(kNames) == static_cast<size_t>(Icon::Count), "one name per icon");
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) {
      out = static_cast<Icon>(i);
      return true;
    }
  return false;
}

void AppendCanvas(const engine::UiDrawList& canvas, UiDrawList& out, Font* regular, Font* bold,
                  const IconAtlas& icons) {
  for (const engine::UiDrawItem& item : canvas.Items()) {
    if (item.clipped) out.PushClip(ToUi(item.clip));
    // The casts below rely on kind alone: whatever is not an Image is taken for a Text.
    if (item.kind == engine::GraphicKind::Image)
      DrawImage(item, static_cast<const engine::Image&>(*item.graphic), out, icons);
    else
      DrawText(item, static_cast<const engine::Text&>(*item.graphic), out, regular, bold);
    if (item.clipped) out.PopClip();
  }
}

}  // namespace render
