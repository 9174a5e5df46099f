// png_check [--any-shape] FILE: exit 0 when FILE is a portrait PNG (any
// shape with --any-shape) showing a picture: several clearly different
// colours, none of them covering nearly all of it.
#include <cstdio>
#include <map>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

// Exits with 2 for wrong arguments and with 1 for a file that cannot be read or fails a check.
int main(int argc, char** argv) {
  bool anyShape = argc == 3 && std::string(argv[1]) == "--any-shape";
  if (argc != 2 && !anyShape) {
    std::fprintf(stderr, "usage: png_check [--any-shape] FILE\n");
    return 2;
  }
  if (anyShape) argv[1] = argv[2];
  int width = 0, height = 0, channels = 0;
  // Asks for four channels whatever the file holds, so a pixel is always four bytes in the loop
  // below.
  unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 4);
  if (!pixels) {
    std::fprintf(stderr, "FAILED: %s is not a readable PNG: %s\n", argv[1], stbi_failure_reason());
    return 1;
  }
  std::map<int, long> counts;
  const long total = static_cast<long>(width) * height;
  for (long i = 0; i < total; ++i) {
    const unsigned char* p = pixels + i * 4;
    // Keeps the top four bits of red, green and blue, so near shades share a bucket: (255, 128,
    // 16) becomes 0xF81. Alpha is ignored.
    ++counts[((p[0] >> 4) << 8) | ((p[1] >> 4) << 4) | (p[2] >> 4)];
  }
  stbi_image_free(pixels);
  long largest = 0;
  int visible = 0;
  for (const auto& [colour, count] : counts) {
    if (count > largest) largest = count;
    // One part in 500 is 0.2 %: at 1080 x 1920 a colour needs 4148 pixels to count.
    if (count * 500 >= total) ++visible;
  }
  std::printf("%s: %d x %d, %d colours on 0.2%% or more, the largest on %.0f%%\n", argv[1], width, height, visible,
              100.0 * static_cast<double>(largest) / static_cast<double>(total));
  // A square picture fails too.
  if (height <= width && !anyShape) {
    std::fprintf(stderr, "FAILED: the picture is not portrait\n");
    return 1;
  }
  // Needs at least four such colours, with the largest below 80 %.
  if (visible < 4 || largest * 10 >= total * 8) {
    std::fprintf(stderr, "FAILED: the picture is blank or nearly so\n");
    return 1;
  }
  return 0;
}
