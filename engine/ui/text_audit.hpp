#pragma once
// Whether the interface's texts can be read on the screen as it is: every
// label drawn now (fully faded in, with text) is checked for
//   - its size: the font size it is drawn at (after auto-size), in CSS
//     pixels (screen pixels over the device pixel ratio) at the canvas's
//     scale, at least `minCssPixels`;
//   - clipping: the text fits its rectangle (auto-size found a size that
//     fits, no line runs past it);
//   - broken words: no word is split between lines for want of width;
//   - overflow: the text's lines lie inside the nearest face drawn behind
//     it up its parents (a card, a button, a chip), or inside the screen.
// Transient scaling (a pop-in, a pulse) does not count against the size.
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/ui/ui_elements.hpp"

namespace engine {

class Scene;
class Text;

struct TextProblem {
  std::string path;  // the label's object, from its canvas down ("Interface/SafeArea/...")
  std::string text;
  std::string what;  // "12.0 px, below 13 px", "clipped", "outside its card"
  float cssPixels = 0;
};

class TextAudit {
 public:
  // Refills `out`; its storage and the audit's are reused.
  void Check(const Scene& scene, float pixelRatio, float minCssPixels, std::vector<TextProblem>& out);

 private:
  UiElements collector_;
  std::vector<UiElement> elements_;
};

}  // namespace engine
