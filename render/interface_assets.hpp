#pragma once
// What the interface draws with and that needs no GL: the baked icon atlas
// and the two fonts read from their files. Loading it is plain CPU work,
// so a program can do it on another thread while its window opens, and
// hand it to Renderer::Init.
#include <string>

#include "render/font.hpp"
#include "render/icons.hpp"

namespace render {

struct InterfaceAssets {
  IconAtlas icons;
  Font regular, bold;
  bool regularLoaded = false, boldLoaded = false;
  // Why a font is missing, one line each (text is then not drawn in it).
  std::string problems;

  // Bakes the icons and reads DejaVuSans.ttf and DejaVuSans-Bold.ttf from
  // fontDirectory (no fonts when it is empty).
  void Load(const std::string& fontDirectory);
};

}  // namespace render
