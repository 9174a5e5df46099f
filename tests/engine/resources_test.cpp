/*
 * Builds a scratch directory tree and lists it through three spellings of one root, expecting
 * identical names each time.
 */
#include "engine/resources.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Listing names files relative to the root however the root is spelled,
// and only those of the asked extension, sorted.
TEST(ResourcesList, NamesFilesRelativeToTheRootAsSpelled) {
  // A random suffix keeps files left by another run out of the exact comparisons below.
  std::random_device random;
  const fs::path dir = fs::temp_directory_path() / ("lanecode-resources-" + std::to_string(random()));
  fs::create_directories(dir / "bundle" / "levels" / "extra");
  // Must exist for "other/../bundle" to resolve on POSIX systems, which look up each path
  // component.
  fs::create_directories(dir / "other");
  for (const char* file : {"levels/b.json", "levels/a.json", "levels/extra/c.json", "levels/notes.txt", "top.json"})
    std::ofstream(dir / "bundle" / file) << "{}";
  const std::vector<std::string> expected = {"levels/a.json", "levels/b.json", "levels/extra/c.json"};
  for (const std::string& root : std::vector<std::string>{(dir / "bundle").string(), (dir / "bundle").string() + "/",
                                                    (dir / "other" / ".." / "bundle").string()}) {
    engine::Resources::SetRoot(root);
    EXPECT_EQ(engine::Resources::List("levels", ".json"), expected) << root;
    // "top.json" sorts after every "levels/..." name, so it comes last.
    EXPECT_EQ(engine::Resources::List("", ".json").back(), "top.json") << root;
  }
  EXPECT_TRUE(engine::Resources::List("missing", ".json").empty());
  // The root is static state that outlives this test, so it is pointed away from the directory
  // about to be deleted.
  engine::Resources::SetRoot("assets");
  fs::remove_all(dir);
}

}  // namespace
