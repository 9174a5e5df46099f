#pragma once
// PNG files of what was drawn.
#include <string>

namespace render {

// Writes rgba (width * height * 4 bytes, bottom row first, as glReadPixels
// returns it) as an RGBA PNG with the top row first. False when the size
// does not match the data or the file cannot be written.
bool WritePng(const std::string& path, const std::string& rgba, int width, int height);

}  // namespace render
