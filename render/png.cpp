/*
 * Turns a bottom-first RGBA picture over and writes it as a PNG through stb_image_write, after
 * checking its size.
 */
#include "render/png.hpp"

#include <cstddef>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace render {

bool WritePng(const std::string& path, const std::string& rgba, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  const size_t stride = static_cast<size_t>(width) * 4;
  const auto rows = static_cast<size_t>(height);
  if (rgba.size() != stride * rows) return false;
  std::string topFirst(rgba.size(), '\0');
  // Of three rows, output row 0 takes source row 2, row 1 stays, and row 2 takes source row 0.
  for (size_t row = 0; row < rows; ++row)
    topFirst.replace(row * stride, stride, rgba, (rows - 1 - row) * stride, stride);
  return stbi_write_png(path.c_str(), width, height, 4, topFirst.data(), static_cast<int>(stride)) != 0;
}

}  // namespace render
