#pragma once
// Font metrics read from TrueType files (stb_truetype). Advances of ASCII
// are cached per style; other code points are looked up as met.
#include <memory>
#include <string>

#include "engine/ui/font_metrics.hpp"

namespace engine {

class TrueTypeFontMetrics final : public FontMetrics {
 public:
  TrueTypeFontMetrics();
  ~TrueTypeFontMetrics() override;
  TrueTypeFontMetrics(const TrueTypeFontMetrics&) = delete;
  TrueTypeFontMetrics& operator=(const TrueTypeFontMetrics&) = delete;

  // Takes the bytes of the regular and the bold font; an empty or unreadable
  // bold font falls back to the regular one. False (and unchanged) when the
  // regular font is not a TrueType font.
  bool Load(std::string regular, std::string bold);
  // Loads both from files of the asset bundle (engine::Resources).
  bool LoadFromBundle(const std::string& regularPath, const std::string& boldPath);
  bool IsLoaded() const;

  float Advance(char32_t codePoint, char32_t next, bool bold) const override;
  Vertical VerticalMetrics(bool bold) const override;

 private:
  struct Face;
  std::unique_ptr<Face> regular_;
  std::unique_ptr<Face> bold_;
};

}  // namespace engine
