/*
 * Writes small pictures as PNG files and reads them back with stb_image to check row order, then
 * checks that bad sizes and paths are refused.
 */
#include "render/png.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace render {
namespace {

std::string TempPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// The literals contain zero bytes, so their length of 8 is given explicitly; otherwise the strings
// would end at the first zero.
TEST(WritePng, StoresTheTopRowFirstFromBottomRowFirstPixels) {
  // Two rows as glReadPixels returns them: the bottom row (red) first.
  const std::string rgba = std::string("\xff\x00\x00\xff\xff\x00\x00\xff", 8) +  // bottom: red, red
                           std::string("\x00\x00\xff\xff\x00\xff\x00\x80", 8);   // top: blue, half-green
  const std::string path = TempPath("lanecode_png_test.png");
  ASSERT_TRUE(WritePng(path, rgba, 2, 2));

  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  // Two by two pixels of four channels are 16 bytes, copied before the decoder's buffer is freed.
  const std::string file(reinterpret_cast<const char*>(pixels), 16);
  stbi_image_free(pixels);
  std::remove(path.c_str());
  EXPECT_EQ(file.substr(0, 8), rgba.substr(8, 8)) << "the file's first row is the top of the picture";
  EXPECT_EQ(file.substr(8, 8), rgba.substr(0, 8));
}

TEST(WritePng, RefusesSizesThatDoNotMatchThePixelsAndUnwritablePaths) {
  const std::string four(16, '\x7f');
  const std::string path = TempPath("lanecode_png_refused.png");
  EXPECT_FALSE(WritePng(path, four, 3, 2));
  EXPECT_FALSE(WritePng(path, four, 0, 4));
  // Here -2 * -2 * 4 = 16 matches the number of bytes, so comparing the product is not enough and
  // the sign must be checked too.
  EXPECT_FALSE(WritePng(path, four, -2, -2));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(WritePng("/nonexistent-folder/x.png", four, 2, 2));
}

}  // namespace
}  // namespace render
