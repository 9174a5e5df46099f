#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources.hpp"
#include "engine/ui/font_metrics.hpp"

// The bundle's fonts are chosen once per process, so the check runs in a
// fresh one: a bundle laid out as the build stages it (fonts/ under the
// root) measures with real glyph widths, not the fixed-width fallback.
TEST(BundleFontsDeathTest, FontsStagedUnderFontsAreUsed) {
  const char* system = "/usr/share/fonts/truetype/dejavu/";
  if (!std::filesystem::exists(std::string(system) + "DejaVuSans.ttf")) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const auto bundle = std::filesystem::temp_directory_path() / "lanecode-bundle-fonts";
        std::filesystem::create_directories(bundle / "fonts");
        for (const char* f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
          std::filesystem::copy_file(std::string(system) + f, bundle / "fonts" / f,
                                     std::filesystem::copy_options::overwrite_existing);
        engine::Resources::SetRoot(bundle.string());
        const engine::FontMetrics& metrics = engine::FontMetrics::Current();
        const bool proportional = metrics.Advance(U'i', 0, false) < metrics.Advance(U'W', 0, false);
        std::exit(proportional ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
