#pragma once
// GLSL ES 3.00 sources of the renderer's programs, one dialect for the
// desktop (OpenGL ES 3.0) and the browser (WebGL2). Every world-space
// vertex shader goes through CurvedWorld() of curved_world.hpp.
#include <string>

namespace render::shaders {

// Meshes: sun (wrapped diffuse), sky/ground ambient, rim, emission, fog.
const std::string& LitVertex();
const std::string& LitFragment();
// Blob shadows, trails and particles: world-space quads with a UV mask.
const std::string& EffectVertex();
const std::string& EffectFragment();
// Full-screen passes: the crash look over the scene picture, the flash.
const std::string& PostVertex();
const std::string& PostFragment();
// The interface: signed-distance shapes, glyphs, icons and pictures.
const std::string& UiVertex();
const std::string& UiFragment();

}  // namespace render::shaders
