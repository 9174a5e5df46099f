#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/handle.hpp"

namespace engine {
namespace {

// A cache of static storage made before the first tracked object (as the
// resource cache is) is destroyed at exit after anything made later; the
// objects it owns still unregister from a registry that is alive.
TEST(ObjectRegistryDeathTest, TrackedObjectsOwnedByAStaticCacheUnregisterSafelyAtExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static std::vector<std::unique_ptr<Tracked>> cache;
        cache.push_back(std::make_unique<Tracked>());
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine
