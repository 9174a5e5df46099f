#pragma once
#include <string>

namespace render {
// Writes RGBA pixels (bottom row first, as GL reads them) as a PNG file.
bool WritePng(const std::string& path, const std::string& rgba, int width, int height);
}  // namespace render
