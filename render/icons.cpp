/*
 * Describes each icon as a signed distance, negative inside and positive outside, in a square from
 * -1 to 1 with y upwards. Small shapes are combined with minimum and maximum into icons, and
 * IconDistance picks the icon's function. IconAtlas::Bake samples it at every texel of the icon's
 * cell and stores the distance as a byte, with the outline at mid-grey. IconAtlas::Add draws a
 * quad from that cell, so both rely on the same cell layout.
 */
#include "render/icons.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace render {
namespace {

using engine::Vec2;

float Dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Circle(Vec2 p, Vec2 c, float r) { return (p - c).Length() - r; }
// half is the full half-size with the rounding included: the box is shrunk by r and the distance
// then lowered by r. The fmin term supplies the negative distance inside.
float Box(Vec2 p, Vec2 c, Vec2 half, float r) {
  Vec2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
  Vec2 outside{std::fmax(q.x, 0.0f), std::fmax(q.y, 0.0f)};
  return outside.Length() + std::fmin(std::fmax(q.x, q.y), 0.0f) - r;
}
// thickness is half the stroke's width, and the round ends reach that far beyond a and b. The
// points must differ, as the projection divides by their squared distance.
float Segment(Vec2 p, Vec2 a, Vec2 b, float thickness) {
  Vec2 pa = p - a, ba = b - a;
  float h = engine::Clamp01(Dot2(pa, ba) / Dot2(ba, ba));
  return (pa - ba * h).Length() - thickness;
}
// Exact distance to a simple polygon (even-odd inside test).
float Polygon(Vec2 p, std::initializer_list<Vec2> points) {
  const Vec2* v = points.begin();
  size_t n = points.size();
  // d stays a squared distance until the end, so one square root serves all edges.
  float d = Dot2(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    Vec2 b = w - e * engine::Clamp01(Dot2(w, e) / Dot2(e, e));
    d = std::fmin(d, Dot2(b, b));
    // The sign flips for each edge crossed by a horizontal ray from p. Pairing >= with < counts a
    // shared corner once, and accepting all true or all false handles edges in both directions, so
    // either winding works.
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
float Union(float a, float b) { return std::fmin(a, b); }
// Negating b swaps its inside and outside, and the maximum keeps what is in a but not in b.
float Subtract(float a, float b) { return std::fmax(a, -b); }
Vec2 Rotate(Vec2 p, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}
// A ring of radius r around c, kept where the direction from c lies
// within halfAngle of +x.
float Arc(Vec2 p, Vec2 c, float r, float thickness, float halfAngle) {
  Vec2 q = p - c;
  float ring = std::fabs(q.Length() - r) - thickness;
  // Mirrored into the upper half, the wedge's edge is the ray at halfAngle.
  Vec2 m{q.x, std::fabs(q.y)};
  // This is the length of m times the sine of its angle minus halfAngle: negative within the
  // wedge, zero on its edge. The maximum below therefore cuts the ring off straight.
  float wedge = Dot2(m, {-std::sin(halfAngle), std::cos(halfAngle)});
  return std::fmax(ring, wedge);
}

float Star(Vec2 p) {
  Vec2 pts[10];
  for (int i = 0; i < 10; ++i) {
    // Ten points 36° apart start at the top and alternate between the outer and inner radius.
    float a = engine::kPi * 0.5f + static_cast<float>(i) * engine::kPi / 5;
    float r = i % 2 == 0 ? 0.92f : 0.4f;
    pts[i] = {r * std::cos(a), r * std::sin(a) - 0.04f};
  }
  // Lowering the distance grows the shape by 0.04 and rounds its tips: the top point at 0.92 -
  // 0.04 = 0.88 reaches 0.92 again.
  return Polygon(p, {pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6], pts[7], pts[8], pts[9]}) - 0.04f;
}

float Gear(Vec2 p) {
  float d = Circle(p, {0, 0}, 0.6f);
  for (int k = 0; k < 8; ++k) {
    // Turning the point back by k × 45° equals turning the tooth forward: for k = 2, (0, 0.72)
    // lands on (0.72, 0), the tooth's centre. Teeth begin at 0.52, inside the 0.6 disc, so they
    // join it.
    Vec2 q = Rotate(p, -static_cast<float>(k) * engine::kPi / 4);
    d = Union(d, Box(q, {0.72f, 0}, {0.2f, 0.16f}, 0.05f));
  }
  return Subtract(d, Circle(p, {0, 0}, 0.25f));
}

float Car(Vec2 p) {
  float body = Box(p, {0, -0.12f}, {0.88f, 0.24f}, 0.16f);
  float cabin = Polygon(p, {{-0.52f, 0.05f}, {0.42f, 0.05f}, {0.18f, 0.5f}, {-0.36f, 0.5f}}) - 0.06f;
  float d = Union(body, cabin);
  // The arches must be cut before the wheels are added, or they would remove them; the radii 0.29
  // and 0.2 leave a gap of 0.09 around each wheel.
  for (float x : {-0.5f, 0.5f}) d = Subtract(d, Circle(p, {x, -0.36f}, 0.29f));
  for (float x : {-0.5f, 0.5f}) d = Union(d, Circle(p, {x, -0.36f}, 0.2f));
  return d;
}

float Sound(Vec2 p) {
  float speaker = Polygon(p, {{-0.8f, -0.24f}, {-0.45f, -0.24f}, {-0.05f, -0.6f}, {-0.05f, 0.6f}, {-0.45f, 0.24f},
                              {-0.8f, 0.24f}}) - 0.04f;
  float d = speaker;
  // The stroke reaches 0.075 to both sides of each radius, so the waves cover 0.245 to 0.395 and
  // 0.545 to 0.695.
  for (float r : {0.32f, 0.62f}) d = Union(d, Arc(p, {0.0f, 0}, r, 0.075f, 0.85f));
  return d;
}

float Music(Vec2 p) {
  float d = Union(Circle(p, {-0.42f, -0.52f}, 0.22f), Circle(p, {0.46f, -0.4f}, 0.22f));
  d = Union(d, Segment(p, {-0.26f, -0.5f}, {-0.26f, 0.55f}, 0.065f));
  d = Union(d, Segment(p, {0.62f, -0.38f}, {0.62f, 0.68f}, 0.065f));
  d = Union(d, Polygon(p, {{-0.32f, 0.44f}, {0.68f, 0.58f}, {0.68f, 0.8f}, {-0.32f, 0.66f}}));
  return d;
}

float Vibration(Vec2 p) {
  // The absolute distance turns the filled box into an outline, 0.07 to either side of its edge.
  float phone = std::fabs(Box(p, {0, 0}, {0.3f, 0.56f}, 0.1f)) - 0.07f;
  float d = Union(phone, Circle(p, {0, -0.38f}, 0.06f));
  for (float side : {-1.0f, 1.0f}) {
    d = Union(d, Segment(p, {side * 0.56f, -0.3f}, {side * 0.56f, 0.3f}, 0.06f));
    d = Union(d, Segment(p, {side * 0.78f, -0.18f}, {side * 0.78f, 0.18f}, 0.06f));
  }
  return d;
}

float Lock(Vec2 p) {
  float body = Box(p, {0, -0.32f}, {0.56f, 0.44f}, 0.12f);
  float shackle = std::fabs(Circle(p, {0, 0.2f}, 0.34f)) - 0.1f;
  // Keeps the half of the ring above y = 0.2. The legs added next continue it down to y = 0, below
  // the body's top at 0.12, so no gap shows.
  shackle = std::fmax(shackle, -(p.y - 0.2f));
  for (float x : {-0.34f, 0.34f}) shackle = Union(shackle, Segment(p, {x, 0.2f}, {x, 0.0f}, 0.1f));
  float d = Union(body, shackle);
  // The keyhole is cut after body and shackle are joined, so neither can fill it again.
  d = Subtract(d, Union(Circle(p, {0, -0.24f}, 0.11f), Box(p, {0, -0.42f}, {0.045f, 0.14f}, 0.02f)));
  return d;
}

// A ring's lower part (a smile) or upper part (a frown) around c.
float SmileArc(Vec2 p, Vec2 c, float r, float thickness, float halfAngle, bool down) {
  // Arc is centred on +x, so the point is turned instead: a quarter turn takes (0, -1) to (1, 0),
  // which puts the arc at the bottom.
  return Arc(Rotate(p - c, down ? engine::kPi / 2 : -engine::kPi / 2), {0, 0}, r, thickness, halfAngle);
}

float Eyes(Vec2 p, float y, float r) { return Union(Circle(p, {-0.3f, y}, r), Circle(p, {0.3f, y}, r)); }

// Features are holes in the disc, so the background shows through eyes and mouth.
float Face(Vec2 p, float features) { return Subtract(Circle(p, {0, 0}, 0.9f), features); }

float Emote(Icon icon, Vec2 p) {
  switch (icon) {
    case Icon::Smile: return Face(p, Union(Eyes(p, 0.22f, 0.12f), SmileArc(p, {0, 0.02f}, 0.48f, 0.085f, 0.95f, true)));
    case Icon::Grin: {
      // The maximum with p.y + 0.08 keeps only the lower half of the circle, an open mouth with a
      // flat top.
      float mouth = std::fmax(Circle(p, {0, -0.08f}, 0.5f), p.y + 0.08f);
      return Face(p, Union(Eyes(p, 0.28f, 0.12f), mouth));
    }
    case Icon::Wow: return Face(p, Union(Eyes(p, 0.25f, 0.15f), Circle(p, {0, -0.4f}, 0.2f)));
    case Icon::Meh: return Face(p, Union(Eyes(p, 0.22f, 0.12f), Segment(p, {-0.32f, -0.36f}, {0.32f, -0.36f}, 0.08f)));
    case Icon::Frown: return Face(p, Union(Eyes(p, 0.24f, 0.12f), SmileArc(p, {0, -0.78f}, 0.44f, 0.085f, 0.8f, false)));
    case Icon::Angry: {
      float brows = Union(Segment(p, {-0.55f, 0.5f}, {-0.14f, 0.32f}, 0.08f), Segment(p, {0.55f, 0.5f}, {0.14f, 0.32f}, 0.08f));
      return Face(p, Union(Union(Eyes(p, 0.12f, 0.11f), brows), SmileArc(p, {0, -0.8f}, 0.44f, 0.085f, 0.8f, false)));
    }
    case Icon::Heart: {
      float lobes = Union(Circle(p, {-0.42f, 0.28f}, 0.44f), Circle(p, {0.42f, 0.28f}, 0.44f));
      return Union(lobes, Polygon(p, {{-0.8f, 0.12f}, {0.8f, 0.12f}, {0, -0.85f}}) - 0.04f);
    }
    default: return 1;
  }
}

float Gift(Vec2 p) {
  float box = Box(p, {0, -0.28f}, {0.7f, 0.5f}, 0.08f);
  float lid = Box(p, {0, 0.32f}, {0.82f, 0.16f}, 0.06f);
  float d = Union(box, lid);
  d = Subtract(d, Box(p, {0, 0}, {0.1f, 1}, 0));  // the ribbon shows as a gap
  float bow = Union(Circle(p, {-0.26f, 0.64f}, 0.2f), Circle(p, {0.26f, 0.64f}, 0.2f));
  // The bow joins after the ribbon is cut; its loops reach in to x = ±0.06, within the ribbon's
  // ±0.1, and would otherwise be trimmed.
  return Union(d, Subtract(bow, Union(Circle(p, {-0.26f, 0.64f}, 0.08f), Circle(p, {0.26f, 0.64f}, 0.08f))));
}

}  // namespace

float IconDistance(Icon icon, Vec2 p) {
  switch (icon) {
    case Icon::Play: return Polygon(p, {{-0.42f, -0.62f}, {0.66f, 0}, {-0.42f, 0.62f}}) - 0.1f;
    case Icon::Gear: return Gear(p);
    case Icon::Back:
      return Union(Segment(p, {-0.58f, 0}, {0.62f, 0}, 0.13f),
                   Union(Segment(p, {-0.58f, 0}, {-0.1f, 0.48f}, 0.13f), Segment(p, {-0.58f, 0}, {-0.1f, -0.48f}, 0.13f)));
    case Icon::Star: return Star(p);
    case Icon::Coin:
      // Cuts a groove from radius 0.585 to 0.695 into the disc, leaving a rim and a centre.
      return Subtract(Circle(p, {0, 0}, 0.86f), std::fabs(p.Length() - 0.64f) - 0.055f);
    case Icon::Car: return Car(p);
    case Icon::Sound: return Sound(p);
    case Icon::Music: return Music(p);
    case Icon::Vibration: return Vibration(p);
    case Icon::Lock: return Lock(p);
    case Icon::Close:
      return Union(Segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.15f), Segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.15f));
    case Icon::Smile:
    case Icon::Grin:
    case Icon::Wow:
    case Icon::Meh:
    case Icon::Frown:
    case Icon::Angry:
    case Icon::Heart: return Emote(icon, p);
    case Icon::Gift: return Gift(p);
    case Icon::Count: break;
  }
  // A positive distance is outside, so a value without a shape has no interior.
  return 1;
}

int IconAtlas::Height() const {
  int count = static_cast<int>(Icon::Count);
  // Rounds the row count up, so a partly filled last row gets its space: 10 icons in 4 columns
  // would need (10 + 3) / 4 = 3 rows.
  return kCell * ((count + kColumns - 1) / kColumns);
}

void IconAtlas::Bake() {
  const int w = Width(), h = Height();
  pixels_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  // A cell spans the 2 units from -1 to 1; dividing by this turns icon distances into texels.
  const float unitsPerTexel = 2.0f / static_cast<float>(kCell);
  for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
    int cx = (i % kColumns) * kCell, cy = (i / kColumns) * kCell;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        // Texel rows run top first; icon y grows upwards.
        Vec2 p{(static_cast<float>(x) + 0.5f) * unitsPerTexel - 1, 1 - (static_cast<float>(y) + 0.5f) * unitsPerTexel};
        float texels = IconDistance(static_cast<Icon>(i), p) / unitsPerTexel;
        // The outline maps to 0.5, stored as 128; kSpread texels inside reaches 255 and kSpread
        // outside reaches 0. Beyond that the value is clamped.
        float v = engine::Clamp01(0.5f - texels / (2 * kSpread));
        pixels_[static_cast<size_t>(cy + y) * static_cast<size_t>(w) + static_cast<size_t>(cx + x)] =
            static_cast<uint8_t>(v * 255.0f + 0.5f);
      }
  }
}

// The column and row arithmetic must match Bake's, or the quad would show another icon.
void IconAtlas::Add(UiDrawList& list, Icon icon, const UiRect& rect, engine::Color color, bool mirrored) const {
  int i = static_cast<int>(icon);
  float w = static_cast<float>(Width()), h = static_cast<float>(Height());
  float u0 = static_cast<float>((i % kColumns) * kCell) / w, u1 = u0 + static_cast<float>(kCell) / w;
  float top = static_cast<float>((i / kColumns) * kCell) / h, bottom = top + static_cast<float>(kCell) / h;
  // Texture v grows downwards in the atlas rows: the quad's bottom takes the cell's bottom row.
  if (mirrored) std::swap(u0, u1);
  list.AddTextured({UiTextureKind::Icons, 0}, UiMode::Icon, rect, {u0, bottom}, {u1, top}, color);
}

}  // namespace render
